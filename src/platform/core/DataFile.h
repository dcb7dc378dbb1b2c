#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "platform/core/Json.h"

namespace platform {

/// The largest data file (scene, animation, SVG) the game reads: ours are a few hundred kilobytes.
inline constexpr std::size_t kMaxDataFileBytes = 8u << 20;
/// The deepest nesting of arrays and objects a JSON data file may hold. It is checked before the
/// JSON parser builds anything, so no later walk over the document can run out of stack.
inline constexpr int kMaxJsonDepth = 256;

/// The whole file. Throws DataError naming the file when it cannot be read or is over the limit.
std::string readDataFile(const std::filesystem::path& file, std::size_t maxBytes = kMaxDataFileBytes);

/// The file read as JSON. Throws DataError naming the file (and the line) when it cannot be read,
/// is too large, nests deeper than kMaxJsonDepth or is not JSON.
json readJsonFile(const std::filesystem::path& file);

/// 1-based line of the byte at `offset` of `text`.
int lineAt(const std::string& text, std::size_t offset);

}  // namespace platform
