#include "platform/backend/sdl/SdlServices.h"

#include <SDL.h>

#include "platform/core/Log.h"

namespace platform::sdl {

void SdlServices::openUrl(const std::string& given) {
#ifdef __EMSCRIPTEN__
    const std::string url = pageAddress(given);  // SDL opens it in a new tab
#else
    const std::string& url = given;
#endif
    if (SDL_OpenURL(url.c_str()) != 0) Log::line("OpenURL: cannot open " + url + ": " + SDL_GetError());
}

}  // namespace platform::sdl
