// Dresses a figure in a shop look: the look's colour in place of its side's, and the look's item shown
// among `items` (the template's look objects, each named after the figure slot it fills; the others
// hidden). Without a look: its side's colour again and no item. Cosmetic only: nothing that fights,
// equipment or the state hash read changes.
#pragma once

#include "data/LookCatalog.h"
#include "platform/object/GameObject.h"
#include "platform/render/figure/CharacterModel.h"

#include <vector>

void DressInLook(platform::CharacterModel& model,
                 const std::vector<platform::Ref<platform::GameObject>>& items, const CrowdLook* look);
