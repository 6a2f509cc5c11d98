/*
 * Drives the interface tests: the constructor registers the components, loads the saved data and
 * installs the fake advertisements, all before a test loads a scene. Tap and TextOf both find
 * their target through Object, which searches the active scene by path. The fake only counts what
 * it shows; rewards wait until Complete runs them.
 */
#include "game/ui/UIFixture.h"

#include "app/GameComponents.h"
#include "app/InterfaceTap.h"
#include "data/DataCenter.h"
#include "data/G.h"
#include "flow/GameManager.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Engine.h"
#include "platform/object/GameObject.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"

using namespace platform;

namespace ui_testing {

bool FakeAds::ShowSpecialHeartReward() {
    if (!available) return false;
    ++rewardedShown;
    return true;
}

bool FakeAds::ShowInterstitialAd(bool) {
    if (!interstitialDue) return false;
    ++interstitialsShown;
    return true;
}

void FakeAds::Complete() {
    // The list is moved out first, so an action that adds a callback leaves it for the next
    // Complete instead of changing the list being walked.
    auto actions = std::move(callbacks);
    callbacks.clear();
    for (auto& action : actions)
        action();
}

InterfaceTest::InterfaceTest() {
    RegisterGameComponents();
    G::dc().Load();
    InterfaceAds::Install(ads);
}

GameManager* InterfaceTest::LoadLevel(int level) {
    PlayerPrefs::SetInt(G::LEVEL, level);
    SceneManager::LoadScene("PlayScene");
    engine.RunFrames(3);
    return GameManager::instance();
}

GameObject* InterfaceTest::Object(const std::string& path) const {
    const size_t slash = path.find('/');
    for (const auto& root : SceneManager::GetActiveScene().roots) {
        if (root->name() != path.substr(0, slash)) continue;
        if (slash == std::string::npos) return root.get();
        // When the child is not found, the search goes on to the next root of the same name.
        if (Transform* t = root->transform()->Find(path.substr(slash + 1))) return t->gameObject();
    }
    return nullptr;
}

std::string InterfaceTest::TextOf(const std::string& path) const {
    GameObject* object = Object(path);
    Text* text = object ? object->GetComponent<Text>() : nullptr;
    return text ? text->text : "<no text at " + path + ">";
}

void InterfaceTest::Tap(const std::string& path) {
    GameObject* object = Object(path);
    // A failed assertion leaves only Tap; the calling test carries on.
    ASSERT_TRUE(object) << path;
    RectTransform* rect = object->GetComponent<RectTransform>();
    ASSERT_TRUE(rect) << path;
    TapAt(engine, *rect);
}

} // namespace ui_testing
