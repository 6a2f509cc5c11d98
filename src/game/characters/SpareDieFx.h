// Death effects no character uses any more, by template: a character changing sides leaves its
// hidden effect here and takes one made from the new side's template, so that the effects of a
// level are built once and then passed around. Application lifetime; the effects wait, hidden,
// under one object of the current scene and go with it.
#pragma once

#include "platform/object/GameObject.h"
#include "platform/scene/Prefab.h"

#include <memory>
#include <vector>

class SpareDieFx {
public:
    static SpareDieFx& instance();

    // Takes in `given` (hidden, made from `made`; none when both are null) and hands out a hidden
    // effect made from `wanted` that is not `given`, or nullptr when there is none.
    platform::GameObject* Exchange(const std::shared_ptr<const platform::Prefab>& made,
                                   platform::GameObject* given, const platform::Prefab& wanted);

private:
    struct Spares {
        std::shared_ptr<const platform::Prefab> made;
        std::vector<platform::Ref<platform::GameObject>> effects;
    };
    Spares* Find(const platform::Prefab& made);

    std::vector<Spares> byTemplate_;
    platform::Ref<platform::GameObject> holder_;
};
