/*
 * Works out a data folder from the environment and takes a non-blocking flock on a file inside a
 * folder. The lock lasts as long as its descriptor stays open, so the FolderLock object owns both.
 */
#include "platform/backend/posix/Folders.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

namespace platform::posix {
namespace {

/// The variable's value when it is an absolute path; empty otherwise (unset, empty or relative).
std::filesystem::path absoluteFrom(const char* variable) {
    const char* value = std::getenv(variable);
    if (!value || value[0] != '/') return {};
    return value;
}

}  // namespace

std::filesystem::path dataHomeFolder(const std::string& app, std::string& why) {
    if (auto data = absoluteFrom("XDG_DATA_HOME"); !data.empty()) return data / app / app;
    if (auto home = absoluteFrom("HOME"); !home.empty()) return home / ".local" / "share" / app / app;
    why = "neither XDG_DATA_HOME nor HOME is an absolute folder";
    return {};
}

FolderLock::FolderLock(const std::filesystem::path& folder) {
    std::error_code ec;
    // An error here is not reported on its own: if the folder is missing, the open below fails and
    // no lock is held.
    std::filesystem::create_directories(folder, ec);
    fd_ = ::open((folder / ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0) return;
    int result;
    while ((result = ::flock(fd_, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (result == 0) return;
    // errno is read before close, which may overwrite it.
    heldElsewhere_ = errno == EWOULDBLOCK;
    ::close(fd_);
    fd_ = -1;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets the lock go
}

}  // namespace platform::posix
