#include "app/rate/Links.h"

#include <cctype>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace game {
namespace {

// RFC 3986: a scheme is a letter, then letters, digits, "+", "-" or ".", then ":".
bool hasScheme(const std::string& link) {
    const auto colon = link.find(':');
    if (colon == std::string::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(link[0])))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const unsigned char c = static_cast<unsigned char>(link[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return true;
}

// A file path as the path of a file URL: every byte but the unreserved ones and "/" escaped, so a
// folder name with spaces or "#" still names the file.
std::string percentEncoded(const std::string& path) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char ch : path) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~' || c == '/') {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace

std::string linkAddress(const std::string& link) {
    if (hasScheme(link)) return link;
    const std::filesystem::path relative(link);
    if (link.empty() || relative.is_absolute()) return {};
    for (const auto& part : relative)
        if (part == "..") return {};  // a shipped page lies below an asset folder, never beside it
    const std::filesystem::path file = platform::Engine::current().assets().find(relative);
    if (file.empty()) return {};
    return "file://" + percentEncoded(std::filesystem::absolute(file).lexically_normal().generic_string());
}

void openLink(const std::string& link) {
    const std::string address = linkAddress(link);
    if (address.empty()) {
        platform::Log::line("Link: no page '" + link + "' among the game's files - nothing opened");
        return;
    }
    platform::Application::openUrl(address);
}

}  // namespace game
