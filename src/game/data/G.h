// Shared names of the game: the player store, the constants (preference keys, event names, scenes,
// the pool name, durations) and a few helpers. Static only; the store belongs to the current
// application and survives scene loads.
#pragma once

#include "platform/util/Math.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

class DataCenter;

class G {
public:
    G() = delete;

    // The player store of the current application (data/DataCenter.h).
    static DataCenter& dc();

    // Preference keys. Ints (read with default 1): on/off switches (1 on, 0 off), the level and the
    // owned upgrade levels.
    static constexpr std::string_view AUDIO = "Audio";
    static constexpr std::string_view HAPTICS = "Haptics";
    static constexpr std::string_view LEVEL = "Level";
    static constexpr std::string_view UPGRADE_ROLECOUNT_LEVEL = "upgrade_roleCount_level";
    static constexpr std::string_view UPGRADE_ROLEATTACK_LEVEL = "upgrade_roleAttack_level";
    static constexpr std::string_view UPGRADE_OFFLINEEARNING_LEVEL = "upgrade_offlineEarning_level";
    // int: id of the item being unlocked next, default 1; int: items unlocked so far, default 0.
    static constexpr std::string_view UNLOCKRECORD = "unlock_record";
    static constexpr std::string_view UNLOCKCOUNT = "unlock_count";
    // int: whole seconds since 1970-01-01 UTC, default -1.
    static constexpr std::string_view OFFLINE_TIMESTAMP = "offline_timestamp";
    // text: TransformDictionary JSON of the items, default "".
    static constexpr std::string_view DATA_CENTER = "data_center";
    // text: comma-separated level ids, oldest first; default "1" when choosing a level, "" when
    // recording one.
    static constexpr std::string_view LASTLEVERECORD = "last_level_record";
    // text: EncodeLoginDate of the first start (only its presence is tested) and of the latest one.
    static constexpr std::string_view FIRST_LOGIN_TIME = "first_login_time";
    static constexpr std::string_view LOGIN_TIME = "login_time";
    // The shop's looks (data/LookCloset.h). text: the ids of the looks bought, comma-separated, in the
    // order bought, default ""; text: the id of the look the player's crowd wears, default "" (the
    // first look of the catalogue, everyone's from the start).
    static constexpr std::string_view OWNED_LOOKS = "owned_looks";
    static constexpr std::string_view SELECTED_LOOK = "selected_look";
    // Named but never written or read.
    static constexpr std::string_view EXIT_TIME = "exit_time";

    static constexpr std::string_view MONEY = "Money"; // item key of the coin balance
    static constexpr float FLY_COINS_DURATION = 0.5f;  // seconds
    static constexpr std::string_view ROLEPOOL = "RolePool";

    // Analytics event names and suffixes.
    static constexpr std::string_view COMPLETE_DOUBLE = "complete_double";
    static constexpr std::string_view OFFLINE_DOUBLE = "offline_double";
    static constexpr std::string_view RETRYLEVEL = "retry_level";
    static constexpr std::string_view NEXTLEVEL = "next_level";
    static constexpr std::string_view BANNER_ADS = "bannerAds";
    static constexpr std::string_view INTERSTITIAL_ADS = "interstitialAds";
    static constexpr std::string_view REWARDE_ADS = "rewardeAds";

    struct Scenes {
        static constexpr std::string_view PLAY_SCENE = "PlayScene";
        static constexpr std::string_view SHOP_SCENE = "ShopScene";
    };
    struct Messages {
        static constexpr std::string_view NO_ADS = "No ads now, try later :(";
        static constexpr std::string_view NO_MONEY = "Not enough money :(";
    };

    // Short money text: 1000 -> "1000", 1005 -> "1.01K", 25000 -> "25.0K", 150000 -> "150K",
    // 2500000 -> "2.5M", 2000000000 -> "2.0B".
    static std::string FormatNum(int num);
    // Distance on the ground plane, height ignored. Inline: the crowd's slot searches ask it of every
    // member near a candidate.
    static float PointXZDistance(const platform::Vector3& a, const platform::Vector3& b) {
        const float dx = a.x - b.x;
        const float dz = a.z - b.z;
        return std::sqrt(dx * dx + dz * dz);
    }
    // Milliseconds since 1970-01-01 00:00 UTC.
    static int64_t GetTimeStamp();
    // The stored text of a login time: the instant as a 64-bit local date (100 ns ticks since
    // 0001-01-01 00:00 UTC with bit 63 set) in signed decimal; 2024-01-01 12:00 UTC gives
    // "-8584974964854775808".
    static std::string EncodeLoginDate(int64_t unixMillis);
};
