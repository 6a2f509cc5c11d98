// The shop scene's screen: a grid of crowd looks (one cell each, made from `cellPrefab` in `grid`),
// the coin balance, a preview of figures wearing the look the crowd wears, and the way back to play.
// Tapping a look not owned buys it when the coins suffice (coins and ownership saved together, and
// the look worn), and says "Not enough money :(" when they do not; tapping an owned look wears it.
// Lives for one shop scene; the store and the catalogue are read when it wakes.
#pragma once

#include "data/LookCloset.h"
#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

#include <memory>
#include <optional>
#include <vector>

class LookCell;

class ShopScreen : public platform::Component {
public:
    platform::Ref<platform::RectTransform> grid;
    std::shared_ptr<const platform::Prefab> cellPrefab;
    int columns = 3;
    float cellGap = 24; // reference pixels between cells
    platform::Ref<platform::Text> coinText;
    // Figures (a CharacterModel and its look items as attachments) dressed in the worn look.
    std::vector<platform::Ref<platform::GameObject>> previewFigures;
    // Shown instead of the grid when the catalogue cannot be read.
    platform::Ref<platform::GameObject> closedNotice;
    float toastSeconds = 1.5f;

    void Awake() override;
    void Start() override;

    void TapLook(int index);
    void BackToPlay();

private:
    void BuildCells();
    void Refresh();

    const LookCatalog* catalog_ = nullptr;
    std::optional<LookCloset> closet_;
    std::vector<platform::Ref<LookCell>> cells_;
};
