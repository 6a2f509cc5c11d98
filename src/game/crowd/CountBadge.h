// The crowd's count in a pill above the lead. Each frame it stands at its layout height and rises
// until its rectangle in the picture meets no door's text; it pops when the count changes, and a
// "+N" rises from it when figures join or a door multiplies (the in-play display shows losses where
// they happen). Lives on the crowd's label node ("UIText"), which the crowd shows from the start of
// the run.
#pragma once

#include "platform/object/Component.h"
#include "platform/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/util/Math.h"

#include <vector>

class Mutiple;

class CountBadge : public platform::Component {
public:
    platform::Ref<platform::TextMesh> count; // the crowd's own count label
    platform::Ref<platform::TextMesh> gain;  // "+N", hidden between pops
    float height = 2.5f;                     // above the lead, when nothing is in the way
    float width = 1.6f, tall = 1.0f;         // the pill, world units
    float riseSeconds = 0.6f, rise = 1.6f;   // how long a "+N" takes and how far it goes

    void Start() override;
    void LateUpdate() override;

    // The badge's rectangle in the picture of `view` (fractions from the top left: left, top, right,
    // bottom), and a door label's; both face the camera.
    struct Box {
        float left, top, right, bottom;
        bool Meets(const Box& other) const;
    };
    // The picture the boxes are taken in: the scene's main camera on the screen.
    static platform::ViewCamera PictureView();
    static Box LabelOnPicture(const platform::ViewCamera& view, const platform::TextMesh& label);
    Box BadgeOnPicture(const platform::ViewCamera& view) const;

private:
    struct Pop {
        platform::Ref<platform::TextMesh> text;
        double shownAt = -1;
        float baseY = 0; // its layout height, where it starts to rise
        int total = 0;   // the change it shows: a door's members arrive over several frames
    };
    static Box OnPicture(const platform::ViewCamera& view, const platform::Vector3& centre, float halfWidth,
                         float halfHeight);
    void Lift();
    void Show(int gained);
    void Animate(double now);

    std::vector<platform::Ref<Mutiple>> doors_;
    std::vector<Box> labels_; // the doors' texts shown this frame, as Lift meets them
    int lastCount_ = -1;
    Pop gain_;
};
