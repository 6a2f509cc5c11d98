// The device's vibration as the game asks for it, honouring the "Haptics" switch at every request.
// Static; keeps no state.
#pragma once

class Haptics {
public:
    Haptics() = delete;
    // The device's standard vibration when "Haptics" is not 0; the intensity does not change it.
    static void Feedback(float intensity);
};
