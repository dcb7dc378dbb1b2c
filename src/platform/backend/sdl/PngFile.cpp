/*
 * Turns a surface into PNG bytes in memory, then puts those bytes on disk with C stdio. The name
 * is checked first, and the file is opened only once encoding has succeeded, so a picture that
 * cannot be encoded leaves an existing file untouched. Each step stops at its first failure and
 * leaves the reason in the error string.
 */
#include "platform/backend/sdl/PngFile.h"

#include <SDL_image.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace platform::sdl {
namespace {

using Bytes = std::vector<unsigned char>;

// SDL_image writes through an SDL_RWops and does not always report a failed write or close of a
// file, so the PNG is made in memory first and written here, every step checked.
Sint64 bytesSize(SDL_RWops* rw) { return static_cast<Sint64>(static_cast<Bytes*>(rw->hidden.unknown.data1)->size()); }

Sint64 bytesSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    // The position is always the end of the buffer, so asking for it gives the size: 8 after 8
    // bytes written.
    if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return bytesSize(rw);  // only appends
    return SDL_SetError("the PNG buffer only appends");
}

size_t bytesRead(SDL_RWops*, void*, size_t, size_t) { return 0; }

size_t bytesWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto* out = static_cast<Bytes*>(rw->hidden.unknown.data1);
    const auto* from = static_cast<const unsigned char*>(data);
    out->insert(out->end(), from, from + size * count);
    return count;
}

int bytesClose(SDL_RWops* rw) {
    // Frees only the SDL_RWops; the byte vector belongs to the caller and is read after the close.
    SDL_FreeRW(rw);
    return 0;
}

bool encodePng(SDL_Surface& picture, Bytes& out, std::string& error) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    rw->size = bytesSize;
    rw->seek = bytesSeek;
    rw->read = bytesRead;
    rw->write = bytesWrite;
    rw->close = bytesClose;
    rw->hidden.unknown.data1 = &out;
    // The 1 has SDL_image close rw, which frees it through bytesClose, so rw must not be touched
    // afterwards.
    if (IMG_SavePNG_RW(&picture, rw, 1) != 0 || out.empty()) {
        error = std::string("cannot encode the picture: ") + SDL_GetError();
        return false;
    }
    return true;
}

std::string systemReason() { return std::strerror(errno); }

bool writeWholeFile(const std::string& file, const Bytes& bytes, std::string& error) {
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f) {
        error = "cannot open " + file + " for writing: " + systemReason();
        return false;
    }
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    // Taken before fclose, which may overwrite errno.
    const std::string writeReason = written ? "" : systemReason();
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed) {
        error = "cannot write " + file + " in full: " + (written ? systemReason() : writeReason);
        return false;
    }
    return true;
}

}  // namespace

bool writePngFile(SDL_Surface& picture, const std::string& file, std::string& error) {
    // fopen stops at the first NUL, so "a.png", a NUL and "b" would replace a.png.
    if (file.find('\0') != std::string::npos) {
        error = "the file name holds a NUL byte";
        return false;
    }
    if (file.empty()) {
        error = "the file name is empty";
        return false;
    }
    Bytes png;
    return encodePng(picture, png, error) && writeWholeFile(file, png, error);
}

}  // namespace platform::sdl
