# The libraries of the browser's build, as the same targets the desktop's build finds: the SDL
# family that scripts/web-sdl.sh built for the browser into DT_WEB_PREFIX, and the header-only
# JSON and command-line libraries, whose headers it links there from Debian's (their own CMake
# files would add the host's /usr/include, which the browser's compiler must never see).
set(DT_WEB_PREFIX "${PROJECT_BINARY_DIR}/../web-deps/prefix" CACHE PATH "Where the SDL family for the browser is installed")
get_filename_component(DT_WEB_PREFIX "${DT_WEB_PREFIX}" ABSOLUTE)
if(NOT EXISTS "${DT_WEB_PREFIX}/lib/libSDL2.a")
    message(FATAL_ERROR "No SDL for the browser in ${DT_WEB_PREFIX}: run scripts/web-sdl.sh (make web does).")
endif()
list(PREPEND CMAKE_FIND_ROOT_PATH "${DT_WEB_PREFIX}")
list(PREPEND CMAKE_PREFIX_PATH "${DT_WEB_PREFIX}")

foreach(header IN ITEMS nlohmann/json.hpp CLI/CLI.hpp)
    if(NOT EXISTS "${DT_WEB_PREFIX}/include/${header}")
        message(FATAL_ERROR "${DT_WEB_PREFIX}/include/${header} is missing: run scripts/web-sdl.sh again.")
    endif()
endforeach()
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
add_library(CLI11::CLI11 INTERFACE IMPORTED)
set_target_properties(nlohmann_json::nlohmann_json CLI11::CLI11 PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${DT_WEB_PREFIX}/include")

# SDL2_image reads PNG files with its own loader (stb_image), yet its CMake file asks for libpng
# all the same unless a target of that name exists: an empty one stands in.
add_library(PNG::PNG INTERFACE IMPORTED)
find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
# SDL's own main() is not wanted (the game has its own), so its static target, not SDL2::SDL2main.
set(DT_SDL_LIBRARIES SDL2_image::SDL2_image-static SDL2_ttf::SDL2_ttf-static SDL2_mixer::SDL2_mixer-static
    SDL2::SDL2-static)

# Headers the browser's C++ library lacks (packaging/web/include says which).
include_directories(BEFORE SYSTEM "${PROJECT_SOURCE_DIR}/packaging/web/include")
# The JavaScript in EM_ASM names its arguments $0, $1 ...; the coroutines of <experimental/coroutine>
# are what this C++ library has.
add_compile_options(-Wno-dollar-in-identifier-extension -Wno-deprecated-experimental-coroutine)
