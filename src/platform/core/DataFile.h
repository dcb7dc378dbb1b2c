#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/Json.h"

namespace platform {

/// The largest file of each kind the game reads, checked before it is read: ours are a few hundred
/// kilobytes at most, so a file far larger (a sparse file of gigabytes in place of a sound) is
/// refused without costing its size in memory.
/// Scenes, animations and SVG sprites.
inline constexpr std::size_t kMaxDataFileBytes = 8u << 20;
/// PNG sprites.
inline constexpr std::size_t kMaxPngBytes = 64u << 20;
/// Sounds and music, which are read whole before they play.
inline constexpr std::size_t kMaxSoundBytes = 32u << 20;
/// Fonts.
inline constexpr std::size_t kMaxFontBytes = 32u << 20;
/// The deepest nesting of arrays and objects a JSON data file may hold. It is checked before the
/// JSON parser builds anything, so no later walk over the document can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

/// The whole file: every data file the game reads comes through here. Only a regular file is read
/// (never blocking on a named pipe or a device put in its place). Throws DataError naming the file
/// when it is missing, is a folder or anything else than a regular file, is over `maxBytes`, or
/// cannot be read.
std::string readDataFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxDataFileBytes);

/// The file read as JSON. Throws DataError naming the file (and the line) when it cannot be read,
/// is too large, nests deeper than kMaxJsonDepth or is not JSON.
json readJsonFile(const std::filesystem::path& file);

/// 1-based line of the byte at `offset` of `text`.
int lineAt(const std::string& text, std::size_t offset);

}  // namespace platform
