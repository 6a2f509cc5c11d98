// The device's vibration, as a phone offers it: a plain vibration and a few patterns. A front end
// with a real device plugs itself in as the backend; without one (headless runs, desktops without a
// rumble device) a request goes nowhere, but it is counted, so that tests can see it.
#pragma once

#include <array>
#include <functional>

namespace platform {

enum class HapticPattern { Default, Success };

class HapticsDevice {
public:
    using Backend = std::function<void(HapticPattern)>;

    // The current application's device.
    static HapticsDevice& Current();

    void Vibrate(HapticPattern pattern = HapticPattern::Default);
    void SetBackend(Backend backend) { backend_ = std::move(backend); }
    // Requests since the application started.
    int count(HapticPattern pattern) const { return counts_[static_cast<size_t>(pattern)]; }

private:
    Backend backend_;
    std::array<int, 2> counts_{};
};

} // namespace platform
