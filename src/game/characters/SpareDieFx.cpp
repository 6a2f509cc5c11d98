/*
 * Swaps hidden death effects between templates: the given effect is parked under an inactive
 * holder and filed by its template, and a spare of the wanted template is handed out. Null tells
 * the caller that no usable spare exists.
 */
#include "characters/SpareDieFx.h"

#include "platform/object/Application.h"

using namespace platform;

SpareDieFx& SpareDieFx::instance() {
    return Application::Current().Get<SpareDieFx>();
}

// Templates are matched by address, so two equal prefabs count as different.
SpareDieFx::Spares* SpareDieFx::Find(const Prefab& made) {
    for (Spares& s : byTemplate_)
        if (s.made.get() == &made) return &s;
    return nullptr;
}

GameObject* SpareDieFx::Exchange(const std::shared_ptr<const Prefab>& made, GameObject* given,
                                 const Prefab& wanted) {
    if (given) {
        if (!holder_) {
            holder_ = GameObject::Create("SpareDieFx");
            holder_->SetActive(false);
        }
        // Out of the character first, whose list of children then never grows.
        given->transform()->SetParent(holder_->transform(), false);
    }
    // Taking comes before storing, so with the same template on both sides the caller never gets
    // its own effect back.
    GameObject* taken = nullptr;
    if (Spares* spares = Find(wanted))
        while (!taken && !spares->effects.empty()) {
            taken = spares->effects.back().get(); // empty once its scene has gone
            spares->effects.pop_back();
            if (taken && taken->destroyRequested()) taken = nullptr; // going with its scene
        }
    if (given) {
        Spares* spares = Find(*made);
        if (!spares) spares = &byTemplate_.emplace_back(Spares{made, {}});
        spares->effects.emplace_back(given);
    }
    return taken;
}
