/*
 * Keeps the whole shop on one catalogue pointer and one closet, both set at waking. Without a
 * catalogue the closet stays empty, the grid and the figures are hidden, and a tap does nothing
 * beyond its sound. Cells are built once in catalogue order, so a cell's index is also its look's
 * place in the catalogue, and TapLook takes that index back. A tap changes the closet first and
 * then redraws balance, cells and figures from it.
 */
#include "ui/ShopScreen.h"

#include "characters/LookDress.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "platform/frame/Engine.h"
#include "platform/render/figure/CharacterModel.h"
#include "platform/util/Log.h"
#include "services/AudioManager.h"
#include "ui/LookCell.h"
#include "ui/toasts/ToastManager.h"

using namespace platform;

namespace {

// A cell's children were laid out for the template's size; they follow the cell's place in the grid.
void LayOutTree(Transform& node) {
    // The parent is laid out before its children, because a child anchored to it needs the
    // parent's new size. A node without a RectTransform is passed over, but its children are still
    // visited.
    if (RectTransform* rect = node.gameObject()->GetComponent<RectTransform>()) rect->ApplyLayout();
    for (int i = 0; i < node.childCount(); ++i)
        LayOutTree(*node.GetChild(i));
}

} // namespace

void ShopScreen::Awake() {
    // The shop may be the first scene of a run (a scenario, a screenshot): the balance is read here.
    G::dc().Load();
    catalog_ = LookCatalog::Current();
    // A filled closet_ implies a catalogue: Refresh and TapLook test only closet_ before they
    // dereference catalog_.
    if (catalog_) closet_.emplace(*catalog_);
}

void ShopScreen::Start() {
    if (closedNotice) closedNotice->SetActive(!catalog_);
    if (grid) grid->gameObject()->SetActive(catalog_ != nullptr);
    for (const Ref<GameObject>& figure : previewFigures)
        if (figure) figure->SetActive(catalog_ != nullptr);
    // Cells come first: Refresh is what fills them in.
    BuildCells();
    Refresh();
}

void ShopScreen::BuildCells() {
    if (!catalog_ || !grid || !cellPrefab) return;
    const int count = static_cast<int>(catalog_->looks.size());
    // Guards the divisions below against a column count of zero or less.
    const int perRow = std::max(1, columns);
    // Rounds up: 7 looks in 3 columns give (7 + 2) / 3 = 3 rows, the last holding one cell.
    const int rows = (count + perRow - 1) / perRow;
    for (int i = 0; i < count; ++i) {
        GameObject* object = Instantiate(*cellPrefab, grid->transform());
        object->SetName(catalog_->looks[static_cast<size_t>(i)].id);
        LookCell* cell = object->GetComponent<LookCell>();
        RectTransform* rect = object->GetComponent<RectTransform>();
        if (!cell || !rect) {
            // Further copies of the same template would fail alike, so building stops here.
            Log::Error("ShopScreen: the cell template needs a RectTransform and a LookCell");
            Destroy(object);
            return;
        }
        // Each cell a share of the grid, so that the grid follows the canvas whatever its size.
        const float column = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
        // Anchors count from the bottom, while row 0 belongs at the top. With 3 columns and 2
        // rows, look 4 is column 1, row 1: x from 1/3 to 2/3, y from 0 to 1/2.
        rect->anchorMin = {column / perRow, 1 - (row + 1) / rows};
        rect->anchorMax = {(column + 1) / perRow, 1 - row / rows};
        rect->pivot = {0.5f, 0.5f};
        // A negative size shrinks the cell inside its share by half a gap on each side, which
        // leaves a full gap between neighbours.
        rect->sizeDelta = {-cellGap, -cellGap};
        LayOutTree(*object->transform());
        rect->SetAnchoredPosition({0, 0});
        cell->screen = this;
        cell->index = i;
        cells_.push_back(cell);
    }
}

void ShopScreen::Refresh() {
    const int money = G::dc().GetMoney();
    // Written before the closet check, so the balance shows even when the shop is closed.
    if (coinText) coinText->text = G::FormatNum(money);
    if (!closet_) return;
    for (const Ref<LookCell>& cell : cells_) {
        if (!cell) continue;
        const CrowdLook& look = catalog_->looks[static_cast<size_t>(cell->index)];
        // Worn is tested before Owned, so the look being worn never appears as merely owned.
        const LookCell::State state = look.id == closet_->Selected().id ? LookCell::State::Worn
                                      : closet_->Owns(look.id)          ? LookCell::State::Owned
                                                                        : LookCell::State::Locked;
        cell->Show(look, state, money >= look.price);
    }
    for (const Ref<GameObject>& figure : previewFigures)
        if (CharacterModel* model = figure ? figure->GetComponent<CharacterModel>() : nullptr)
            DressInLook(*model, model->attachments, &closet_->Selected());
}

void ShopScreen::TapLook(int index) {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    if (!closet_ || index < 0 || index >= static_cast<int>(catalog_->looks.size())) return;
    const CrowdLook& look = catalog_->looks[static_cast<size_t>(index)];
    if (closet_->Owns(look.id)) {
        closet_->Select(look.id);
    } else {
        switch (closet_->Buy(look.id)) {
        case LookCloset::Purchase::Bought:
            if (AudioManager* audio = AudioManager::instance()) audio->Upgarde();
            Log::Info("ShopScreen: bought '" + look.id + "' for " + std::to_string(look.price) + " coins");
            break;
        case LookCloset::Purchase::NotEnoughMoney:
            Log::Info("ShopScreen: '" + look.id + "' costs " + std::to_string(look.price) +
                      " coins, the balance is " + std::to_string(G::dc().GetMoney()));
            ToastManager::Show(std::string(G::Messages::NO_MONEY), toastSeconds);
            break;
        case LookCloset::Purchase::NotSaved:
            // The store said why; nothing was spent.
            break;
        // Owned looks took the branch above and the id comes from the catalogue, so neither result
        // is expected; the screen is simply redrawn.
        case LookCloset::Purchase::AlreadyOwned:
        case LookCloset::Purchase::UnknownLook:
            break;
        }
    }
    Refresh();
}

void ShopScreen::BackToPlay() {
    if (AudioManager* audio = AudioManager::instance()) audio->Tap();
    SceneManager::LoadScene(std::string(G::Scenes::PLAY_SCENE));
}
