/*
 * Tells the component registry the names under which widget types, their fields and their enum
 * values are known. Each field name is tied to a member pointer, so the strings are separate from
 * the C++ names and can differ from them. Renaming a member leaves its string as it was, while
 * changing a string affects whatever refers to the old one. Nothing is created here; the function
 * only fills the registry.
 */
#include "platform/widgets/WidgetComponents.h"

#include "platform/scene/ComponentRegistry.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/events/InputModule.h"

namespace platform {

void RegisterWidgetComponents() {
    // The names are listed by hand, so a new enumerator in Image.h or Text.h needs its own pair
    // here to have a name.
    ComponentRegistry::RegisterEnum<ImageType>(
        {{"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced}, {"Filled", ImageType::Filled}});
    ComponentRegistry::RegisterEnum<FillMethod>({{"Horizontal", FillMethod::Horizontal},
                                                 {"Vertical", FillMethod::Vertical},
                                                 {"Radial360", FillMethod::Radial360}});
    ComponentRegistry::RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                                                 {"UpperCenter", TextAnchor::UpperCenter},
                                                 {"UpperRight", TextAnchor::UpperRight},
                                                 {"MiddleLeft", TextAnchor::MiddleLeft},
                                                 {"MiddleCenter", TextAnchor::MiddleCenter},
                                                 {"MiddleRight", TextAnchor::MiddleRight},
                                                 {"LowerLeft", TextAnchor::LowerLeft},
                                                 {"LowerCenter", TextAnchor::LowerCenter},
                                                 {"LowerRight", TextAnchor::LowerRight}});
    // The anchoredPosition field is read at the first layout only, so a value has to be in place
    // before ApplyLayout first runs on the object.
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::anchoredPosition);
    // The expand flag is not among these fields; it keeps its default of false unless code sets
    // it.
    ComponentRegistry::Register<Canvas>("Canvas")
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("sortingOrder", &Canvas::sortingOrder);
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    // The colour and raycastTarget members are inherited, so these pointers have the type of a
    // Graphic member, and Field has to accept members of a base class. The type member goes by the
    // name imageType. Writing fillAmount through its pointer bypasses SetFillAmount, which is why
    // AddImage in DrawList.cpp clamps it again.
    ComponentRegistry::Register<Image>("Image")
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount);
    // Text's constructor turns raycastTarget off, so a label differs from an Image here when the
    // field is left unset.
    ComponentRegistry::Register<Text>("Text")
        .Field("color", &Text::color)
        .Field("raycastTarget", &Text::raycastTarget)
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("outline", &Text::outline)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth);
    // The onClickListener member is a std::function for code to set, so it has no field; onClick
    // is the text form of a binding.
    ComponentRegistry::Register<Button>("Button")
        .Field("interactable", &Button::interactable)
        .Field("target", &Button::target)
        .Field("onClick", &Button::onClick)
        .Field("hideOnClick", &Button::hideOnClick)
        .Field("targetGraphic", &Button::targetGraphic)
        .Field("pressedColor", &Button::pressedColor)
        .Field("disabledColor", &Button::disabledColor);
    // Slider::Awake clamps value against minValue and maxValue and parses onValueChanged, so later
    // writes to these members have no effect on the visuals or the binding by themselves.
    ComponentRegistry::Register<Slider>("Slider")
        .Field("value", &Slider::value)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("interactable", &Slider::interactable)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("target", &Slider::target)
        .Field("onValueChanged", &Slider::onValueChanged);
    ComponentRegistry::Register<InputModule>("InputModule");
}

} // namespace platform
