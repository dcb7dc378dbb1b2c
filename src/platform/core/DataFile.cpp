/*
 * Reads data files whole and turns each way a read can fail into a DataError that starts with the
 * file's path. The JSON path builds on that: the text is read under the default size limit,
 * scanned for nesting depth, and only then parsed. The line count serves the depth error here and
 * takes any byte offset.
 */
#include "platform/core/DataFile.h"

#include <algorithm>
#include <system_error>

#include "platform/backend/posix/Files.h"
#include "platform/core/DataError.h"

namespace platform {
namespace {

/// Offset of the first bracket that opens level kMaxJsonDepth + 1, or npos. Brackets inside
/// strings do not count.
std::size_t tooDeepAt(const std::string& text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With the limit at 256, the 256th open bracket passes and the 257th returns its
            // offset.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            // Text that closes more than it opened takes this below zero; it is not JSON, so the
            // parse refuses it.
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string readDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::string text;
    posix::ReadOutcome outcome;
    try {
        outcome = posix::readRegularFile(file, maxBytes, text);
    } catch (const std::system_error& e) {
        throw DataError(file.string() + ": cannot read (" + e.code().message() + ")");
    }
    switch (outcome) {
        case posix::ReadOutcome::Read: return text;
        case posix::ReadOutcome::Missing: throw DataError(file.string() + ": no such file");
        case posix::ReadOutcome::TooLarge:
            throw DataError(file.string() + ": more than the " + std::to_string(maxBytes) +
                            " bytes a file of its kind may hold");
        case posix::ReadOutcome::NotRegular: break;
    }
    // Only NotRegular gets here. The error_code overload keeps a failed query from throwing: it
    // yields false and the general message below is used.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) throw DataError(file.string() + ": a folder, not a file");
    throw DataError(file.string() + ": not a regular file (a pipe or a device)");
}

json readJsonFile(const std::filesystem::path& file) {
    const std::string text = readDataFile(file);
    if (const std::size_t at = tooDeepAt(text); at != std::string::npos)
        throw DataError(file.string() + ":" + std::to_string(lineAt(text, at)) + ": nested deeper than " +
                        std::to_string(kMaxJsonDepth) + " levels");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {
        throw DataError(file.string() + ": " + e.what());
    }
}

int lineAt(const std::string& text, std::size_t offset) {
    const auto end = text.begin() + static_cast<std::ptrdiff_t>(std::min(offset, text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

}  // namespace platform
