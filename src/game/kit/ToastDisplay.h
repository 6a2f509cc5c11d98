// The game manager's toast: a short message over the play scene. Implemented by Toast (ui); set on
// the game manager in the play scene's layout and used by the front ends' service seams.
#pragma once

#include <string>

class ToastDisplay {
public:
    virtual void ShowToast(const std::string& text, float seconds) = 0;

protected:
    ~ToastDisplay() = default;
};
