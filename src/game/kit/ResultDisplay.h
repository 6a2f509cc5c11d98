// The result screen as the game manager opens it and the coins feed it. Implemented by ResultUI
// (ui); set on the game manager in the play scene's layout.
#pragma once

class ResultDisplay {
public:
    virtual void ShowResult(bool isSuccess, int playerCount, int enermyCount) = 0;
    virtual void AddCoins(int count) = 0;

protected:
    ~ResultDisplay() = default;
};
