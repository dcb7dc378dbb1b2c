/*
 * Passes reminders to the page's script on the browser's main thread, and turns file URLs into
 * relative paths.
 */
#include "platform/backend/sdl/BrowserNotifications.h"

#include <emscripten.h>

namespace platform::sdl {

void BrowserNotifications::cancelAll() {
    MAIN_THREAD_EM_ASM({ Module.dtReminders.cancelAll(); });
}

void BrowserNotifications::schedule(const LocalNotification& n) {
    // The call waits for the script, so both text pointers outlive their use.
    MAIN_THREAD_EM_ASM({ Module.dtReminders.schedule(UTF8ToString($0), UTF8ToString($1), $2); },
                       n.title.c_str(), n.message.c_str(), static_cast<double>(n.delaySeconds));
}

std::string pageAddress(const std::string& url) {
    constexpr std::string_view kFile = "file:///";
    if (!url.starts_with(kFile)) return url;
    return url.substr(kFile.size());
}

}  // namespace platform::sdl
