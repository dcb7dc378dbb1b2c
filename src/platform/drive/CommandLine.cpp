/*
 * Cuts a command line into words and turns words into range-checked numbers, throwing DataError
 * with a message that shows the offending text. splitWords walks the line with one offset: the
 * helpers take it and hand back the place after what they read, so a word and then the blanks
 * behind it are passed. quoteWord keeps a long word readable in those messages.
 */
#include "platform/drive/CommandLine.h"

#include <cmath>
#include <sstream>

namespace platform::drive {
namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::size_t skipSpaces(std::string_view line, std::size_t at) {
    while (at < line.size() && isSpace(line[at])) ++at;
    return at;
}

/// Reads the quoted word that starts at `at` (on its opening quote); returns the offset after it.
std::size_t readQuoted(std::string_view line, std::size_t at, std::string& out) {
    const std::size_t opening = at++;
    while (at < line.size() && line[at] != '"') {
        if (line[at] == '\\') {
            if (at + 1 >= line.size()) break;
            const char escaped = line[at + 1];
            if (escaped != '"' && escaped != '\\') {
                throw DataError("unknown escape '\\" + std::string(1, escaped) +
                                "' in a quoted word (only \\\" and \\\\)");
            }
            out += escaped;
            at += 2;
            continue;
        }
        out += line[at++];
    }
    if (at >= line.size())
        throw DataError("the quote of " + quoteWord(line.substr(opening)) + " is not closed");
    ++at;  // the closing quote
    if (at < line.size() && !isSpace(line[at])) {
        throw DataError("text right after the closing quote in " + quoteWord(line.substr(opening)) +
                        " (put a space between words)");
    }
    return at;
}

}  // namespace

CommandLine splitWords(std::string_view line, std::size_t maxWords) {
    CommandLine out;
    std::size_t at = skipSpaces(line, 0);
    while (at < line.size()) {
        // Tested before a word is read, so the remainder keeps its quotes: with maxWords 1, the
        // line set a "x y" gives the word set and the rest a "x y". A line that ends with its last
        // word leaves `rest` empty.
        if (out.words.size() == maxWords) {
            std::size_t end = line.size();
            while (end > at && isSpace(line[end - 1])) --end;
            out.rest = std::string(line.substr(at, end - at));
            break;
        }
        std::string word;
        // A quote opens a quoted word at the word's start; further in, as in ab"c, it is an
        // ordinary character.
        if (line[at] == '"') {
            at = readQuoted(line, at, word);
        } else {
            const std::size_t start = at;
            while (at < line.size() && !isSpace(line[at])) ++at;
            word = std::string(line.substr(start, at - start));
        }
        out.words.push_back(std::move(word));
        at = skipSpaces(line, at);
    }
    return out;
}

// A word of 80 bytes is shown whole; one of 81 shows its first 80 and then the size.
std::string quoteWord(std::string_view word) {
    constexpr std::size_t shown = 80;
    // An error message is read as a C string: a NUL byte would cut it short.
    auto visible = [](std::string_view part) {
        std::string out;
        for (char c : part) out += c == '\0' ? std::string("\\0") : std::string(1, c);
        return out;
    };
    if (word.size() <= shown) return "'" + visible(word) + "'";
    return "'" + visible(word.substr(0, shown)) + "...' (" + std::to_string(word.size()) + " bytes)";
}

double parseDecimal(const std::string& word, const std::string& what, double min, double max) {
    double value = 0;
    const char* end = word.data() + word.size();
    auto [stop, error] = std::from_chars(word.data(), end, value);
    // from_chars accepts "nan" and "inf", and nan would pass both range comparisons, hence
    // isfinite. Comparing `stop` with the end refuses "5x".
    if (error != std::errc() || stop != end || !std::isfinite(value) || value < min || value > max) {
        std::ostringstream range;
        range << what << " must be a number from " << min << " to " << max << ", got " << quoteWord(word);
        throw DataError(range.str());
    }
    return value;
}

}  // namespace platform::drive
