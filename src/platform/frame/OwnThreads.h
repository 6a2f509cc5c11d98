// Whether this build may start threads of its own. The browser build runs on the page's one thread
// (a page has more only when its host serves it cross-origin isolated), so the work that the desktop
// hands to a thread of its own runs in small steps on the main loop there, in the same order.
#pragma once

namespace platform {

#ifdef __EMSCRIPTEN__
inline constexpr bool kOwnThreads = false;
#else
inline constexpr bool kOwnThreads = true;
#endif

} // namespace platform
