#include "platform/prefs/PrefStore.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/backend/posix/Files.h"
#include "platform/core/Log.h"
#include "platform/prefs/DurableFile.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int, std::string>;
using Entries = std::map<std::string, Value>;

/// Why a file is refused as a whole; it is then set aside.
class RefusedFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why one entry is left out; the others are kept.
class BadEntry : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Why the file cannot be read at all; it is then left alone.
class UnreadableFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

json toJson(const Entries& entries) {
    json doc = json::object();
    for (const auto& [key, value] : entries) {
        if (const int* number = std::get_if<int>(&value)) {
            doc[key] = {{"type", "int"}, {"value", *number}};
        } else {
            doc[key] = {{"type", "string"}, {"value", std::get<std::string>(value)}};
        }
    }
    return doc;
}

bool holdsInt(const json& value) {
    if (value.is_number_unsigned()) return std::in_range<int>(value.get<std::uint64_t>());
    return value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
}

std::string quotedKey(const std::string& key) {
    return "key " + json(key).dump(-1, ' ', false, json::error_handler_t::replace);
}

Value decodeEntry(const std::string& key, const json& entry) {
    const std::string where = quotedKey(key);
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        throw BadEntry(where + " is not {\"type\": ..., \"value\": ...}");
    }
    const json& type = entry["type"];
    const json& value = entry["value"];
    if (type == "int") {
        if (!holdsInt(value)) throw BadEntry(where + ": \"value\" is not a 32-bit int");
        return value.get<int>();
    }
    if (type == "string") {
        if (!value.is_string()) throw BadEntry(where + ": \"value\" is not a string");
        return value.get<std::string>();
    }
    throw BadEntry(where + ": \"type\" is neither \"int\" nor \"string\"");
}

/// The good entries of `doc`; what is wrong with the others goes to `bad`.
Entries decodeEntries(const json& doc, std::vector<std::string>& bad) {
    if (!doc.is_object()) throw RefusedFile("the top level is not a JSON object");
    Entries entries;
    for (const auto& [key, entry] : doc.items()) {
        try {
            entries.emplace(key, decodeEntry(key, entry));
        } catch (const BadEntry& e) {
            bad.emplace_back(e.what());
        }
    }
    return entries;
}

/// The whole file, read only once its size is known to be within the limit. Throws
/// UnreadableFile when it cannot be opened or read, RefusedFile when it is no plain file or too big.
/// An empty optional: there is no file.
std::optional<std::string> readWithinLimit(const fs::path& file) {
    std::string text;
    posix::ReadOutcome outcome;
    try {
        outcome = posix::readRegularFile(file, PrefStore::kMaxFileBytes, text);
    } catch (const std::system_error& e) {
        throw UnreadableFile(e.code().message());
    }
    switch (outcome) {
        case posix::ReadOutcome::Missing:
            return std::nullopt;
        case posix::ReadOutcome::NotRegular:
            throw RefusedFile("it is not a regular file");
        case posix::ReadOutcome::TooLarge:
            throw RefusedFile("it is larger than " + std::to_string(PrefStore::kMaxFileBytes) + " bytes");
        case posix::ReadOutcome::Read:
            break;
    }
    return text;
}

/// True when arrays and objects in `text` nest deeper than `limit`. Checked before parsing, so a
/// file of a million '[' costs one pass over it rather than a million nested values.
bool nestsDeeperThan(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

/// nlohmann's messages start with a tag ("[json.exception.parse_error.101] ") that helps nobody.
std::string withoutExceptionTag(const std::string& what) {
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

json parseWithinLimits(const std::string& text) {
    if (nestsDeeperThan(text, PrefStore::kMaxNesting))
        throw RefusedFile("it nests deeper than " + std::to_string(PrefStore::kMaxNesting) + " levels");
    try {
        return json::parse(text);
    } catch (const json::exception& e) {  // parse errors, and numbers beyond a double (out_of_range)
        throw RefusedFile(withoutExceptionTag(e.what()));
    }
}

/// "a; b; c", or the first few and how many more: a file may hold thousands of bad entries.
std::string listed(const std::vector<std::string>& items) {
    constexpr std::size_t kShown = 5;
    std::string out;
    for (std::size_t i = 0; i < items.size() && i < kShown; ++i) out += (i ? "; " : "") + items[i];
    if (items.size() > kShown) out += "; and " + std::to_string(items.size() - kShown) + " more";
    return out;
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path folder, Access access)
    : folder_(std::move(folder)), file_(folder_.empty() ? fs::path() : folder_ / "prefs.json") {
    if (folder_.empty()) {  // no folder to keep them in: the caller says why
        memoryOnly_ = true;
        return;
    }
    if (access == Access::ReadOnly) {
        // Another run writes this folder: read what it holds, and touch nothing.
        memoryOnly_ = readOnly_ = true;
        load();
        return;
    }
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        memoryOnly_ = true;  // every save would fail
        Log::line("PrefStore: cannot create folder " + folder_.string() + ": " + ec.message() +
                  "; starting empty, and this run keeps its preferences in memory only");
        return;
    }
    durable_.emplace(file_);
    load();
}

void PrefStore::load() {
    try {
        const std::optional<std::string> text = readWithinLimit(file_);
        if (!text) return;
        std::vector<std::string> bad;
        Entries good = decodeEntries(parseWithinLimits(*text), bad);
        if (bad.empty()) {
            values_ = saved_ = std::move(good);
        } else {
            keepGoodEntries(std::move(good), listed(bad));
        }
    } catch (const UnreadableFile& e) {
        memoryOnly_ = true;
        Log::line("PrefStore: cannot read " + file_.string() + " (" + e.what() +
                  "); left it in place, and this run keeps its preferences in memory only");
    } catch (const RefusedFile& e) {
        refuse(e.what());
    }
}

std::string PrefStore::setAside(bool keepOriginal) {
    if (readOnly_) return "left it in place";
    std::error_code ec;
    const fs::path aside = firstFreeAsideName(file_);  // files set aside earlier stay
    if (keepOriginal)
        fs::copy_file(file_, aside, fs::copy_options::none, ec);
    else
        fs::rename(file_, aside, ec);
    // A file that cannot be set aside would be written over by the next save: leave it alone.
    memoryOnly_ = static_cast<bool>(ec);
    if (ec)
        return "could not set it aside (" + ec.message() +
               "), so this run keeps its preferences in memory only";
    return (keepOriginal ? "copied it to " : "moved it to ") + aside.filename().string();
}

void PrefStore::refuse(const std::string& reason) {
    const std::string outcome = setAside(false);
    Log::line("PrefStore: refused " + file_.string() + " (" + reason + "); " + outcome + "; starting empty");
}

void PrefStore::keepGoodEntries(Entries good, const std::string& badEntries) {
    const std::string outcome = setAside(true);
    const std::string kept =
        std::to_string(good.size()) + (good.size() == 1 ? " good entry" : " good entries");
    Log::line("PrefStore: " + file_.string() + " has bad entries (" + badEntries + "); kept " + kept + "; " +
              outcome);
    values_ = saved_ = std::move(good);
}

int PrefStore::getInt(const std::string& key, int fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : fallback;
}

std::string PrefStore::getString(const std::string& key, const std::string& fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const std::string* text = std::get_if<std::string>(&found->second);
    return text ? *text : fallback;
}

bool PrefStore::hasKey(const std::string& key) const { return values_.contains(key); }

void PrefStore::setInt(const std::string& key, int value) { values_[key] = value; }

void PrefStore::setString(const std::string& key, std::string value) { values_[key] = std::move(value); }

void PrefStore::deleteKey(const std::string& key) { values_.erase(key); }

void PrefStore::deleteAll() { values_.clear(); }

bool PrefStore::save() {
    if (memoryOnly_ || !durable_) return false;
    // Bytes that are not UTF-8 cannot go into JSON as they are: they are written as U+FFFD, and
    // saved() is read back from the written text so that it shows exactly what is on disk.
    const std::string text = values().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    try {
        durable_->replace(text);
        std::vector<std::string> bad;
        saved_ = decodeEntries(json::parse(text), bad);
    } catch (const std::system_error& e) {
        Log::line("PrefStore: cannot save " + file_.string() + ": " + e.what());
        return false;
    }
    return true;
}

nlohmann::json PrefStore::values() const { return toJson(values_); }

nlohmann::json PrefStore::saved() const { return toJson(saved_); }

const std::filesystem::path& PrefStore::file() const { return file_; }

}  // namespace platform
