#include "platform/Time.h"

#include "platform/Engine.h"

namespace platform {

Time::State& Time::state() {
    if (Engine* engine = Engine::CurrentOrNull()) return engine->time();
    static State idle; // read by helpers used outside a running engine
    return idle;
}

} // namespace platform
