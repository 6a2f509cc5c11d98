/*
 * Mirrors the source bar's fill and text into widgets on each LateUpdate, skipping unset
 * references.
 */
#include "ui/BloodBar.h"

#include "characters/boss/BloodValueShow.h"

void BloodBar::LateUpdate() {
    if (!source) return;
    if (bar) bar->SetFillAmount(source->fillAmount);
    if (value && source->bloodtext) value->text = source->bloodtext->text;
}
