#pragma once

#include <cstddef>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

#include "platform/prefs/DurableFile.h"

namespace platform {

/// Int and string values by key that survive a restart of the game. The file is JSON:
/// {"key": {"type": "int", "value": 1}, "other": {"type": "string", "value": "0"}}, replaced as a
/// whole on every save so that it always holds one complete save (docs/reliability.md).
///
/// Opening never loses what the player had:
/// - a file that cannot be read (permissions, a link loop) stays as it is, and the store lives in
///   memory only: it never writes over that file;
/// - a file refused as a whole (not JSON, larger than kMaxFileBytes, nested deeper than
///   kMaxNesting, not an object of entries) is renamed to prefs.json.bad-<n> and the store starts
///   empty;
/// - a file with some bad entries keeps the good ones, and a copy of it goes to prefs.json.bad-<n>;
/// - a temporary file left by a save that was cut off is removed.
/// Each case is one log line naming the file. A store opened read-only (another run of the game
/// writes the folder) reads the file and changes nothing on the disk; a store without a folder
/// lives in memory only.
class PrefStore {
public:
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// Entries sit two levels deep; a little room above that for files edited by hand.
    static constexpr int kMaxNesting = 8;

    enum class Access { ReadWrite, ReadOnly };

    /// Opens (creating if missing) the store in `folder`; the file is folder/"prefs.json". An empty
    /// `folder`: nothing is read and nothing saved. ReadOnly: read, but never saved, removed or set
    /// aside.
    explicit PrefStore(std::filesystem::path folder, Access access = Access::ReadWrite);

    /// The int under `key`; `fallback` when the key is missing or holds a string.
    int getInt(const std::string& key, int fallback = 0) const;
    /// The string under `key`; `fallback` when the key is missing or holds an int.
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    bool hasKey(const std::string& key) const;

    /// Stores an int under `key`, replacing whatever the key held (a string included).
    void setInt(const std::string& key, int value);
    /// Stores a string under `key`, replacing whatever the key held (an int included).
    void setString(const std::string& key, std::string value);
    void deleteKey(const std::string& key);
    void deleteAll();

    /// Replaces the file atomically and durably; false (and one log line) when the folder cannot be
    /// written, false without a word when the store lives in memory only.
    bool save();

    /// False when the file found at opening could not be read, when the store has no folder or is
    /// read-only, or after keepInMemory: nothing is saved then.
    bool savesToDisk() const { return !memoryOnly_; }
    /// From now on saves leave the file alone: for a run whose preferences are thrown away at its end.
    void keepInMemory() { memoryOnly_ = true; }

    /// {"key": {"type":"int","value":1}, ...} as it stands.
    nlohmann::json values() const;
    /// The same for what the last save/load left on disk.
    nlohmann::json saved() const;
    const std::filesystem::path& file() const;

private:
    using Value = std::variant<int, std::string>;
    using Entries = std::map<std::string, Value>;

    void load();
    void refuse(const std::string& reason);
    void keepGoodEntries(Entries good, const std::string& badEntries);
    /// Moves the file to the first free prefs.json.bad-<n> (copies it there with `keepOriginal`)
    /// and says what became of it, for the log line; a read-only store leaves it in place.
    std::string setAside(bool keepOriginal);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    std::optional<DurableFile> durable_;  // none: the store never writes
    Entries values_;
    Entries saved_;
    bool memoryOnly_ = false;
    bool readOnly_ = false;
};

}  // namespace platform
