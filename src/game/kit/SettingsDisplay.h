// The settings panel as the game manager's settings control opens it. Implemented by SettingsUI
// (ui); set on the game manager in the play scene's layout.
#pragma once

class SettingsDisplay {
public:
    virtual void Show() = 0;

protected:
    ~SettingsDisplay() = default;
};
