/*
 * Records the login times, starts the SDKs and then loads the play scene. The first login is
 * written only once per store, while the latest login is overwritten at every start.
 */
#include "flow/Prepare.h"

#include "data/G.h"
#include "platform/device/Prefs.h"
#include "platform/frame/Clock.h"
#include "platform/frame/Engine.h"
#include "platform/util/Log.h"
#include "services/SDKManager.h"

#include <ctime>

namespace {

// The local date and time as the log shows it.
std::string LocalDateText(int64_t unixMillis) {
    const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The format gives 19 characters for a four-digit year, so text and terminator fit in 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

void Prepare::Start() {
    FirstLoginMark();
    LoginMark();
    SDKManager::InitAdMobSDK();
    SDKManager::FBInit();
    // Comes last, so the login marks and SDK calls are made before the scene change is requested.
    platform::SceneManager::LoadScene(std::string(G::Scenes::PLAY_SCENE));
}

void Prepare::FirstLoginMark() {
    // An existing key ends the method, which keeps the earliest time through later starts.
    if (platform::PlayerPrefs::HasKey(G::FIRST_LOGIN_TIME)) return;
    const int64_t now = platform::Clock::NowUnixMillis();
    platform::PlayerPrefs::SetString(G::FIRST_LOGIN_TIME, G::EncodeLoginDate(now));
    platform::Log::Info("Saving first login time:" + LocalDateText(now));
}

void Prepare::LoginMark() {
    const int64_t now = platform::Clock::NowUnixMillis();
    platform::PlayerPrefs::SetString(G::LOGIN_TIME, G::EncodeLoginDate(now));
    platform::Log::Info("Saving login time:" + LocalDateText(now));
}
