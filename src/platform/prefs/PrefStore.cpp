#include "platform/prefs/PrefStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "platform/core/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int, std::string>;
using Entries = std::map<std::string, Value>;

/// Why a preference file cannot be taken back; the file is then moved aside.
class CorruptFile : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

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

Value decodeEntry(const std::string& key, const json& entry) {
    const std::string where = "key " + json(key).dump(-1, ' ', false, json::error_handler_t::replace);
    if (!entry.is_object() || entry.size() != 2 || !entry.contains("type") || !entry.contains("value")) {
        throw CorruptFile(where + " is not {\"type\": ..., \"value\": ...}");
    }
    const json& type = entry["type"];
    const json& value = entry["value"];
    if (type == "int") {
        if (!holdsInt(value)) throw CorruptFile(where + ": \"value\" is not a 32-bit int");
        return value.get<int>();
    }
    if (type == "string") {
        if (!value.is_string()) throw CorruptFile(where + ": \"value\" is not a string");
        return value.get<std::string>();
    }
    throw CorruptFile(where + ": \"type\" is neither \"int\" nor \"string\"");
}

Entries decodeEntries(const json& doc) {
    if (!doc.is_object()) throw CorruptFile("the top level is not a JSON object");
    Entries entries;
    for (const auto& [key, entry] : doc.items()) entries.emplace(key, decodeEntry(key, entry));
    return entries;
}

std::string readWholeFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) throw CorruptFile("it is not a regular file");
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) throw CorruptFile("it cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw CorruptFile("it cannot be read");
    return text;
}

/// nlohmann's messages start with a tag ("[json.exception.parse_error.101] ") that helps nobody.
std::string withoutExceptionTag(const std::string& what) {
    const auto end = what.find("] ");
    return end == std::string::npos ? what : what.substr(end + 2);
}

/// Closes a POSIX file descriptor on every way out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    bool isOpen() const { return fd_ >= 0; }
    int get() const { return fd_; }
    /// Closes now; false when the close fails (a late write error can surface only here).
    bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

/// Writes `text` to `file` and returns once it is on the disk.
void writeDurably(const fs::path& file, const std::string& text) {
    Descriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
    if (!fd.isOpen()) throwErrno("cannot create " + file.string());
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = ::write(fd.get(), text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throwErrno("cannot write " + file.string());
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush " + file.string());
    if (!fd.close()) throwErrno("cannot close " + file.string());
}

/// Makes a rename inside `folder` survive a power cut.
void syncFolder(const fs::path& folder) {
    Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen()) throwErrno("cannot open folder " + folder.string());
    if (::fsync(fd.get()) != 0) throwErrno("cannot flush folder " + folder.string());
}

}  // namespace

PrefStore::PrefStore(std::filesystem::path folder)
    : folder_(std::move(folder)), file_(folder_ / "prefs.json") {
    std::error_code ec;
    fs::create_directories(folder_, ec);
    if (ec) {
        Log::line("PrefStore: cannot create folder " + folder_.string() + ": " + ec.message() +
                  "; starting empty");
        return;
    }
    load();
}

void PrefStore::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file_, ec))) return;
    try {
        values_ = decodeEntries(json::parse(readWholeFile(file_)));
        saved_ = values_;
    } catch (const CorruptFile& e) {
        moveAside(e.what());
    } catch (const json::parse_error& e) {
        moveAside(withoutExceptionTag(e.what()));
    }
}

void PrefStore::moveAside(const std::string& reason) {
    std::error_code ec;
    fs::path aside;
    for (int n = 1;; ++n) {
        aside = file_.string() + ".corrupt-" + std::to_string(n);
        if (!fs::exists(fs::symlink_status(aside, ec))) break;
    }
    fs::rename(file_, aside, ec);
    const std::string outcome =
        ec ? "could not move it aside (" + ec.message() + ")" : "moved it to " + aside.filename().string();
    Log::line("PrefStore: " + file_.string() + " is corrupt (" + reason + "); " + outcome +
              "; starting empty");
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
    // Bytes that are not UTF-8 cannot go into JSON as they are: they are written as U+FFFD, and
    // saved() is read back from the written text so that it shows exactly what is on disk.
    const std::string text = values().dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    const fs::path temp = file_.string() + ".tmp";
    try {
        fs::create_directories(folder_);
        writeDurably(temp, text);
        fs::rename(temp, file_);
        saved_ = decodeEntries(json::parse(text));
        syncFolder(folder_);
    } catch (const std::system_error& e) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        Log::line("PrefStore: cannot save " + file_.string() + ": " + e.what());
        return false;
    }
    return true;
}

nlohmann::json PrefStore::values() const { return toJson(values_); }

nlohmann::json PrefStore::saved() const { return toJson(saved_); }

const std::filesystem::path& PrefStore::file() const { return file_; }

}  // namespace platform
