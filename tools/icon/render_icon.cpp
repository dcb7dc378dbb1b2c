// Renders the game's icon at one size of the desktop's icon theme, with the SVG rasteriser the game
// draws its sprites with, so the icon looks as the art does in the game.
//   render_icon ICON.svg SIZE OUT.png

#include <SDL.h>
#include <SDL_image.h>

#include <charconv>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "platform/backend/sdl/PngFile.h"

namespace {

int fail(const std::string& message) {
    std::cerr << "render_icon: " << message << "\n";
    return 1;
}

/// A side of the theme: 16 to 1024 pixels.
bool parseSize(std::string_view text, int& size) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
    return ec == std::errc() && end == text.data() + text.size() && size >= 16 && size <= 1024;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return fail("usage: render_icon ICON.svg SIZE OUT.png");
    int size = 0;
    if (!parseSize(argv[2], size)) return fail(std::string("SIZE must be 16 to 1024, got '") + argv[2] + "'");
    SDL_RWops* in = SDL_RWFromFile(argv[1], "rb");
    if (!in) return fail(std::string("cannot open ") + argv[1] + ": " + SDL_GetError());
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(in, size, size);
    SDL_RWclose(in);
    if (!picture) return fail(std::string("cannot read ") + argv[1] + " as SVG: " + IMG_GetError());
    std::filesystem::create_directories(std::filesystem::path(argv[3]).parent_path());
    std::string error;
    const bool written = platform::sdl::writePngFile(*picture, argv[3], error);
    SDL_FreeSurface(picture);
    return written ? 0 : fail(error);
}
