// The seam through which services show a short message on the game manager's toast. The interface
// points it at the toast once with SetHandler; until it does, a message is only logged. Application
// lifetime, so each engine starts without a handler.
#pragma once

#include <functional>
#include <string>

class ServiceToast {
public:
    using Handler = std::function<void(const std::string& text, float seconds)>;

    static void SetHandler(Handler handler);
    static void Show(const std::string& text, float seconds);
};
