// Placeholder until the SDL backend lands.
#include "platform/backend/sdl/SdlBackend.h"

#include <cstdlib>

namespace platform::sdl {
int runWindow(Engine&, const WindowOptions&) { return 1; }
bool renderToPng(Engine&, const std::string&, std::string& error) {
    error = "not available";
    return false;
}
std::string userDataFolder() { return {}; }
bool displayAvailable() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }
}  // namespace platform::sdl
