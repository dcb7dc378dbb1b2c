// Where a desktop keeps a program's data, and a lock that keeps a second run of the game from
// writing the same folder: POSIX and the desktop's rules for data folders (Linux).
#pragma once

#include <filesystem>
#include <string>

namespace platform::posix {

/// `<data home>/<app>/<app>`, the data home by the desktop's rules: $XDG_DATA_HOME when it is an
/// absolute path, else $HOME/.local/share when $HOME is one. Empty, with the reason in `why`, when
/// neither is: a relative or empty folder would land beside the working folder or at the root.
/// Nothing is created.
std::filesystem::path dataHomeFolder(const std::string& app, std::string& why);

/// A lock of this process on a folder (flock on `<folder>/.lock`, created when missing), held while
/// this lives and let go by the system when the process ends, however it ends. Never waits.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// True when another process holds the folder's lock. False when this one holds it, and when
    /// no lock could be made at all (a folder that cannot be written, whose saves fail anyway).
    bool heldElsewhere() const { return heldElsewhere_; }

private:
    int fd_ = -1;
    bool heldElsewhere_ = false;
};

}  // namespace platform::posix
