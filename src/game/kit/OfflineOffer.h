// The offline earnings offer as the game manager makes it at a level's load. Implemented by
// OfflinePanel (ui); set on the game manager in the play scene's layout. GainPerMinute is the
// rate both sides use: coins a minute at the bought offline-earnings level.
#pragma once

class OfflineOffer {
public:
    // Coins per offline minute at the stored offline-earnings level (a level past the table pays
    // its last row).
    static int GainPerMinute();

    virtual bool IsShown() const = 0;
    virtual void ShowOfflineBonus(int minutes, int seconds) = 0;

protected:
    ~OfflineOffer() = default;
};
