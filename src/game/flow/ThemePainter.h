// Gives the play scene's level the look of its theme (Themes/themes.json, by level number): the
// camera's sky and fog, the track, its stripes and edges (the layout colours named here, wherever
// they are used), the ground and scenery props beside each straight piece of track, and the doors'
// colours. Paints once, on the first frame the level is built. Lives on the play scene.
#pragma once

#include "data/ThemeTable.h"
#include "platform/object/Component.h"
#include "platform/render/MeshRenderer.h"

#include <optional>

class ThemePainter : public platform::Component {
public:
    // The layout colours that stand for the track, its stripes and its edges.
    platform::Color trackColor{0.86f, 0.89f, 0.96f, 1}, stripeColor{0.72f, 0.79f, 0.95f, 1},
        edgeColor{1, 0.45f, 0.62f, 1};
    std::string theme; // the name of the theme painted, empty until then

    void Awake() override;
    void LateUpdate() override;

private:
    void Paint(const Theme& look, platform::GameObject& level);
    // The ground beside a straight piece of track, and props standing on it.
    static void AddScenery(const Theme& look, platform::Transform& segment);

    std::optional<ThemeTable> table_;
};
