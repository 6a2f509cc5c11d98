#include "platform/Time.h"

namespace platform {

Time::State Time::idle_;

} // namespace platform
