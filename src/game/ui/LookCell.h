// One look of the shop's grid: its colour swatch and picture, its name, and its price with a lock
// while it is not owned, "OWNED" or "WEARING" once it is. Made by ShopScreen from the cell template,
// one per look of the catalogue; a tap hands its look to the screen.
#pragma once

#include "data/LookCatalog.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

class ShopScreen;

class LookCell : public platform::Component {
public:
    enum class State { Locked, Owned, Worn };

    platform::Ref<platform::Image> swatch;
    platform::Ref<platform::Image> icon;
    platform::Ref<platform::GameObject> frame; // around the worn look
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::GameObject> priceGroup;
    platform::Ref<platform::Text> priceText;
    platform::Ref<platform::GameObject> lockIcon;
    platform::Ref<platform::Text> stateText;
    platform::Color priceColor{0.23f, 0.18f, 0.29f, 1};
    platform::Color tooDearColor{0.85f, 0.25f, 0.3f, 1};

    void Tap();
    void Show(const CrowdLook& look, State state, bool affordable);

    platform::Ref<ShopScreen> screen;
    int index = -1; // in the catalogue
};
