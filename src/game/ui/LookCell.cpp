/*
 * Fills one shop cell from a look and its state, and sends a tap to the screen with the cell's
 * index. Unset widgets are skipped.
 */
#include "ui/LookCell.h"

#include "data/G.h"
#include "ui/ShopScreen.h"

void LookCell::Tap() {
    if (screen) screen->TapLook(index);
}

void LookCell::Show(const CrowdLook& look, State state, bool affordable) {
    if (swatch) swatch->color = look.color;
    if (icon) {
        icon->gameObject()->SetActive(!look.icon.empty());
        icon->sprite = look.icon;
    }
    if (nameText) nameText->text = look.name;
    // Locked shows the price and the lock; Owned and Worn show the state text in their place, and
    // only Worn adds the frame.
    const bool locked = state == State::Locked;
    if (priceGroup) priceGroup->SetActive(locked);
    if (priceText) {
        priceText->text = G::FormatNum(look.price);
        priceText->color = affordable ? priceColor : tooDearColor;
    }
    if (lockIcon) lockIcon->SetActive(locked);
    if (frame) frame->SetActive(state == State::Worn);
    if (stateText) {
        stateText->gameObject()->SetActive(!locked);
        stateText->text = state == State::Worn ? "WEARING" : "OWNED";
    }
}
