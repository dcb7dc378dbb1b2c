#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include <nlohmann/json.hpp>

namespace platform {

/// Int and string values by key that survive a restart of the game, saved only when asked.
/// The file is JSON: {"key": {"type": "int", "value": 1}, "other": {"type": "string", "value": "0"}}.
/// A file that cannot be read back is moved aside (prefs.json.corrupt-<n>) and the store starts empty.
class PrefStore {
public:
    /// Opens (creating if missing) the store in `folder`; the file is folder/"prefs.json".
    explicit PrefStore(std::filesystem::path folder);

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

    /// Writes the store atomically; false (and one log line) when the folder cannot be written.
    bool save();

    /// {"key": {"type":"int","value":1}, ...} as it stands.
    nlohmann::json values() const;
    /// The same for what the last save/load left on disk.
    nlohmann::json saved() const;
    const std::filesystem::path& file() const;

private:
    using Value = std::variant<int, std::string>;
    using Entries = std::map<std::string, Value>;

    void load();
    void moveAside(const std::string& reason);

    std::filesystem::path folder_;
    std::filesystem::path file_;
    Entries values_;
    Entries saved_;
};

}  // namespace platform
