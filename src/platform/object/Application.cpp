/*
 * Keeps the living applications as a stack linked through previous_, with the newest as the
 * current one, and destroys the services in reverse order of creation.
 */
#include "platform/object/Application.h"

#include <atomic>
#include <cassert>

namespace platform {
namespace {
Application* g_current = nullptr;
}

Application::Application(std::filesystem::path assetsDir, std::filesystem::path dataDir)
    : assetsDir_(std::move(assetsDir)), dataDir_(std::move(dataDir)), previous_(g_current) {
    g_current = this;
}

Application::~Application() {
    // Here `last` holds a reference until the pass ends, so a service's destructor runs after its
    // slot is emptied, while older services can still be found. With A created before B, B goes
    // first.
    while (!order_.empty()) {
        auto last = order_.back();
        order_.pop_back();
        for (auto& service : services_)
            if (service == last) {
                service.reset();
                break;
            }
    }
    if (g_current == this) g_current = previous_;
}

size_t Application::NewServiceId() {
    static std::atomic<size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Application& Application::Current() {
    assert(g_current && "no Application exists");
    return *g_current;
}

Application* Application::CurrentOrNull() {
    return g_current;
}

} // namespace platform
