/*
 * Loads a data file whole into memory and reports bad input as a DataError that starts with the
 * file's path. For JSON, the size limit comes first, then a nesting scan over the raw text, and
 * only then the parser, whose own exceptions are rewrapped.
 */
#include "platform/core/DataFile.h"

#include <algorithm>
#include <fstream>
#include <system_error>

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
            // Skips the escaped character, so \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, the 257th bracket open at once is reported.
            if (++depth > kMaxJsonDepth) return i;
        } else if (c == ']' || c == '}') {
            // Stray closers can take this below zero; rejecting them is left to the parser.
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string readDataFile(const std::filesystem::path& file, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > maxBytes)
        throw DataError(file.string() + ": " + std::to_string(size) + " bytes, more than the " +
                        std::to_string(maxBytes) + " a data file may hold");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError(file.string() + ": cannot read");
    std::string text;
    // An unknown size counts as 0, so any content then fails the end-of-file check below.
    text.resize(static_cast<std::size_t>(ec ? 0 : size));
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    // A byte still left means the file outgrew the measured size.
    if (in.bad() || in.peek() != std::ifstream::traits_type::eof())
        throw DataError(file.string() + ": cannot read (it changed or is not a plain file)");
    return text;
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
