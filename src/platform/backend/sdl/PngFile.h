#pragma once

#include <string>

#include <SDL.h>

namespace platform::sdl {

/// Writes the picture as a PNG file, in full or not at all as far as the answer goes: a name holding
/// a NUL byte, a file that cannot be opened, a short write (a full disk, a file that takes no data)
/// and a failed close each return false with the reason in `error`. An existing file is replaced.
bool writePngFile(SDL_Surface& picture, const std::string& file, std::string& error);

}  // namespace platform::sdl
