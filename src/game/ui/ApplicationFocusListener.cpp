/*
 * Treats focus events as alternating departures and returns: one stamps the offline time, the next
 * runs the offline bonus, and isFocus remembers which is due.
 */
#include "ui/ApplicationFocusListener.h"

#include "flow/GameManager.h"
#include "platform/object/GameObject.h"
#include "platform/util/Log.h"

using namespace platform;

void ApplicationFocusListener::Awake() {
    // The count includes this object, so 1 means that there is no other listener.
    if (GameObject::FindGameObjectsWithTag("ApplicationFocusListener").size() == 1) {
        if (!transform()->parent()) DontDestroyOnLoad(gameObject());
        return;
    }
    Destroy(gameObject());
}

void ApplicationFocusListener::OnApplicationFocus(bool) {
    if (isFocus) {
        isFocus = false;
        // Leaving the game: the time away starts now, not at the last load.
        if (GameManager* manager = GameManager::instance()) manager->StampOfflineTime();
    } else if (GameManager* manager = GameManager::instance()) {
        // Without a game manager the flag stays false, so the next event tries the bonus again.
        manager->OfflineBonus();
        isFocus = true;
    }
    Log::Info(std::string("OnApplicationFocus    ") + (isFocus ? "True" : "False"));
}
