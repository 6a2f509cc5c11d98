/*
 * Keeps one toast handler per application and passes each message to it, or to the log while the
 * handler is empty.
 */
#include "services/ServiceToast.h"

#include "platform/object/Application.h"
#include "platform/util/Log.h"

namespace {
struct ToastHandler {
    ServiceToast::Handler handler;
};
} // namespace

// Replaces any earlier handler; an empty one brings back logging.
void ServiceToast::SetHandler(Handler handler) {
    platform::Application::Current().Get<ToastHandler>().handler = std::move(handler);
}

void ServiceToast::Show(const std::string& text, float seconds) {
    if (const auto& handler = platform::Application::Current().Get<ToastHandler>().handler)
        handler(text, seconds);
    else
        platform::Log::Info("toast (no toast display yet): " + text);
}
