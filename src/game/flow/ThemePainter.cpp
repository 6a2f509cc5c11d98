/*
 * Waits in LateUpdate until the level and the manager both exist, then applies the theme for the
 * current level number once. Paint recolours what the layout already holds, and AddScenery creates
 * new ground and props under each long enough piece of track. The theme member doubles as the mark
 * that painting is done, and a table that failed to load leaves everything unpainted.
 */
#include "flow/ThemePainter.h"

#include "flow/GameManager.h"
#include "flow/GameScene.h"
#include "flow/LevelControl.h"
#include "level_objects/Mutiple.h"
#include "platform/object/GameObject.h"
#include "platform/physics/Shapes.h"
#include "platform/render/Camera.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

constexpr const char* kProps[] = {"cone", "sphere", "cylinder"};
constexpr int kPropsPerSide = 4;
constexpr float kPropSpacing = 12, kPropFirstZ = 6;
constexpr float kPropGap = 4, kPropStagger = 3; // beyond the track's edge, and further out in turn
constexpr float kStripeShade = 0.9f;
constexpr int kGroundTiles = 3;
constexpr float kGroundTileWidth = 40, kGroundDepth = -0.8f;

Color Shade(Color c, float by) {
    return {c.r * by, c.g * by, c.b * by, c.a};
}

} // namespace

void ThemePainter::Awake() {
    std::string error;
    table_ = ThemeTable::Load(error);
    if (!table_) Log::Error("themes: " + error + "; the levels keep the layouts' colours");
}

void ThemePainter::LateUpdate() {
    // Painting again would add a second set of scenery, so a stored name ends the work; this
    // relies on theme names not being empty.
    if (!table_ || !theme.empty()) return;
    GameScene* scene = GameScene::instance();
    LevelControl* level = scene ? scene->currrentLevel.get() : nullptr;
    GameManager* manager = GameManager::instance();
    if (!level || !manager) return;
    const Theme& look = table_->ForLevel(manager->curLevel);
    Paint(look, *level->gameObject());
    theme = look.name;
}

void ThemePainter::Paint(const Theme& look, GameObject& level) {
    if (GameObject* camera = GameObject::FindWithTag("MainCamera"))
        if (Camera* lens = camera->GetComponent<Camera>()) {
            lens->backgroundColor = look.sky;
            lens->fogColor = look.fog;
        }
    // Runs before any scenery exists, so only the layout's own pieces are compared. The else-if
    // chain gives each piece at most one new colour, even if a theme colour equals another layout
    // colour.
    for (MeshRenderer* piece : level.GetComponentsInChildren<MeshRenderer>(true)) {
        if (piece->color == trackColor)
            piece->color = look.track;
        else if (piece->color == stripeColor)
            piece->color = Shade(look.track, kStripeShade);
        else if (piece->color == edgeColor)
            piece->color = look.trackEdge;
    }
    for (Mutiple* door : level.GetComponentsInChildren<Mutiple>(true)) {
        // The colours are set before ColorOf is asked, so the panel repainted on the next line
        // gets the theme's choice.
        door->factorColors = look.doorColors;
        if (door->panel && door->mutiple > 0) door->panel->color = door->ColorOf(door->mutiple);
    }
    // Straight pieces of track carry a box volume tagged "Ground" along their length.
    for (BoxCollider* floor : level.GetComponentsInChildren<BoxCollider>(true))
        if (floor->gameObject()->CompareTag("Ground") && floor->size.z >= kPropSpacing)
            AddScenery(look, *floor->transform());
}

void ThemePainter::AddScenery(const Theme& look, Transform& segment) {
    // Used without a null check: the segment must carry a BoxCollider, which Paint ensures by
    // passing the transforms of colliders it found.
    const BoxCollider* floor = segment.gameObject()->GetComponent<BoxCollider>();
    const float length = floor->size.z, halfWidth = floor->size.x / 2;
    // Tiles of a moderate size: one vast box lights and fogs badly.
    for (float side : {-1.0f, 1.0f})
        for (int tile = 0; tile < kGroundTiles; ++tile) {
            auto* ground = GameObject::Create("Ground", &segment)->AddComponent<MeshRenderer>();
            ground->color = look.ground;
            // Centre of the tile, measured outwards from the track's edge. With a half width of 5
            // the centres lie at 25, 65 and 105, so the 40-wide tiles meet without gaps from 5 to
            // 125.
            const float x = halfWidth + kGroundTileWidth * (static_cast<float>(tile) + 0.5f);
            ground->offset = {side * x, kGroundDepth, floor->center.z};
            ground->size = {kGroundTileWidth, 0.2f, length};
        }
    int n = 0;
    // Short pieces get fewer props: at length 30 the rows at 6 and 18 pass, while 30 is not below
    // the length, leaving two per side.
    for (int i = 0; i < kPropsPerSide && kPropFirstZ + kPropSpacing * static_cast<float>(i) < length; ++i)
        for (float side : {-1.0f, 1.0f}) {
            GameObject* prop = GameObject::Create("Prop", &segment);
            // The remainder cycles the distance through three steps, with the positive side one
            // step ahead: in row 0 the extra is 0 on the negative side and 3 on the positive.
            const float out = halfWidth + kPropGap + kPropStagger * static_cast<float>((i + (side > 0)) % 3);
            // The positive side is shifted by half a spacing, so row 0 stands at 6 on one side and
            // 12 on the other.
            const float z =
                kPropFirstZ + kPropSpacing * static_cast<float>(i) + (side > 0 ? kPropSpacing / 2 : 0);
            prop->transform()->SetLocalPosition({side * out, 0, z});
            auto* shape = prop->AddComponent<MeshRenderer>();
            shape->mesh = kProps[n % 3];
            // Sizes repeat as 2.0, 2.8 and 3.6 in step with the mesh, so each shape has its own
            // size.
            const float size = 2.0f + static_cast<float>(n % 3) * 0.8f;
            shape->size = {size, size * 1.4f, size};
            // Half the height of 1.4 times size, less 0.5, keeps the base at -0.5 for every size:
            // for size 2 the centre is 0.9 and the half height 1.4.
            shape->offset = {0, size * 0.7f - 0.5f, 0};
            // The remainder wraps the colour list, which must hold at least one entry.
            shape->color = look.props[static_cast<size_t>(n) % look.props.size()];
            shape->castShadow = true;
            ++n;
        }
}
