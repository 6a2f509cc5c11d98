#include "platform/frame/Time.h"

namespace platform {

Time::State Time::idle_;

} // namespace platform
