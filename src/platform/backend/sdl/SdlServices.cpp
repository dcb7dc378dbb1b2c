#include "platform/backend/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/backend/posix/ChildProcesses.h"
#include "platform/core/Log.h"

namespace platform::sdl {

void SdlServices::openUrl(const std::string& url) {
#if defined(__linux__) && !defined(__ANDROID__)
    // The desktop's opener, as SDL_OpenURL starts it, but as our own child: SDL leaves it to
    // whoever adopts it, and where nobody reaps orphans it stays a zombie.
    std::string error;
    if (!posix::startAndForget("xdg-open", {url}, error)) Log::line("OpenURL: cannot open " + url + ": " + error);
#elif defined(__EMSCRIPTEN__)
    // A file of the game's data is the same path on the page's site; SDL opens it in a new tab.
    const std::string address = pageAddress(url);
    if (SDL_OpenURL(address.c_str()) != 0) Log::line("OpenURL: cannot open " + address + ": " + SDL_GetError());
#else
    if (SDL_OpenURL(url.c_str()) != 0) Log::line("OpenURL: cannot open " + url + ": " + SDL_GetError());
#endif
}

}  // namespace platform::sdl
