/*
 * Answers the lookups Animator makes on a loaded controller, and loads controllers through a
 * cache. A path not yet in the cache goes through ReadAssetText and ParseAnimatorController, and
 * the outcome is stored under the path exactly as asked for. Animator keeps the state indexes
 * found here, which hold because a loaded controller is const.
 */
#include "platform/animation/AnimatorController.h"

#include "platform/object/Application.h"
#include "platform/scene/ObjectTreeReader.h"
#include "platform/util/Log.h"

#include <algorithm>
#include <unordered_map>

namespace platform {
namespace {

// Loaded controllers of one application, failures included, so that a broken file logs once however
// many animators name it.
struct AnimatorControllerCache {
    std::unordered_map<std::string, std::shared_ptr<const AnimatorController>> loaded;
};

} // namespace

// Needs at least one key, in time order. With keys at 0 and 0.3 whose y values are -1 and 0, time
// 0.1 gives f = 1/3 and y of about -0.67. upper_bound finds the first key strictly later than
// clipTime, so the two times differ and the division is never by zero, even when keys share a
// time.
Vector3 AnimationTrack::Sample(double clipTime) const {
    auto after = std::upper_bound(keys.begin(), keys.end(), clipTime,
                                  [](double t, const TrackKey& key) { return t < key.time; });
    if (after == keys.begin()) return keys.front().value;
    if (after == keys.end()) return keys.back().value;
    const TrackKey& before = *(after - 1);
    const float f = static_cast<float>((clipTime - before.time) / (after->time - before.time));
    return before.value + (after->value - before.value) * f;
}

int AnimatorController::FindState(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

bool AnimatorController::UsesTrigger(std::string_view trigger) const {
    auto uses = [trigger](const std::vector<TriggerTransition>& list) {
        return std::any_of(list.begin(), list.end(),
                           [trigger](const auto& t) { return t.trigger == trigger; });
    };
    return uses(fromAnyState) || std::any_of(states.begin(), states.end(),
                                             [&uses](const AnimatorState& s) { return uses(s.onTrigger); });
}

std::shared_ptr<const AnimatorController> Resources::LoadAnimatorController(std::string_view path) {
    auto& loaded = Application::Current().Get<AnimatorControllerCache>().loaded;
    const std::string key(path);
    if (auto it = loaded.find(key); it != loaded.end()) return it->second;

    std::string file, text, error;
    AnimatorControllerLoad load;
    if (ReadAssetText(path, file, text, error))
        load = ParseAnimatorController(text, file);
    else
        load.error = error;
    if (!load.controller) Log::Error(load.error);
    return loaded.emplace(key, load.controller).first->second;
}

} // namespace platform
