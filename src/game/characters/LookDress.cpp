/*
 * Sets every listed item on or off on each call, so a new look leaves nothing of the previous one
 * showing.
 */
#include "characters/LookDress.h"

void DressInLook(platform::CharacterModel& model,
                 const std::vector<platform::Ref<platform::GameObject>>& items, const CrowdLook* look) {
    model.useLayerColor = look == nullptr;
    if (look) model.color = look->color;
    // A null look stops the test before look->item is read and hides the item.
    for (const platform::Ref<platform::GameObject>& item : items)
        if (item) item->SetActive(look && !look->item.empty() && item->name() == look->item);
}
