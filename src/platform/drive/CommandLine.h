#pragma once

#include <charconv>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/DataError.h"

namespace platform::drive {

/// A command line cut into words (quotes removed, escapes undone). Cutting stops after `maxWords` words;
/// `rest` is then the untouched remainder, trimmed (a `set` value is read from it as JSON, brackets, quotes
/// and spaces included).
struct CommandLine {
    std::vector<std::string> words;
    std::string rest;
};

/// Words are separated by spaces or tabs; a word holding spaces is written in double quotes, with \"
/// and \\ inside them. Throws DataError for an unclosed quote, another escape, or text glued to a
/// closing quote.
CommandLine splitWords(std::string_view line, std::size_t maxWords = std::numeric_limits<std::size_t>::max());

/// A word as error messages show it: in single quotes, shortened when it is long.
std::string quoteWord(std::string_view word);

/// A whole number from `min` to `max`; DataError naming `what` otherwise.
template <class T>
T parseWhole(const std::string& word, const std::string& what, T min, T max) {
    T value{};
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    if (error != std::errc() || stop != end || value < min || value > max) {
        throw DataError(what + " must be a whole number from " + std::to_string(min) + " to " +
                        std::to_string(max) + ", got " + quoteWord(word));
    }
    return value;
}

/// A finite decimal number from `min` to `max`; DataError naming `what` otherwise.
double parseDecimal(const std::string& word, const std::string& what, double min, double max);

}  // namespace platform::drive
