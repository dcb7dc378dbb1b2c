/*
 * Replaces a file's whole text by way of a temporary sibling, and finds unused names for setting a
 * file aside.
 */
#include "platform/prefs/DurableFile.h"

#include <system_error>

#include "platform/backend/posix/Files.h"
#include "platform/core/Log.h"

namespace platform {

namespace fs = std::filesystem;

// Relies on file_ being declared before temporary_: the name is built from the stored path, as
// `file` is already moved from.
DurableFile::DurableFile(fs::path file) : file_(std::move(file)), temporary_(file_.string() + ".tmp") {
    std::error_code ec;
    fs::remove(temporary_, ec);  // a link is removed itself, never what it points at
    if (ec) Log::line("cannot remove " + temporary_.string() + " left by a cut-off save: " + ec.message());
}

void DurableFile::replace(const std::string& text) const {
    const fs::path folder = file_.parent_path();
    try {
        if (!folder.empty()) fs::create_directories(folder);
        posix::writeNewFileDurably(temporary_, text);
        fs::rename(temporary_, file_);
        posix::syncFolder(folder.empty() ? fs::path(".") : folder);
    } catch (const std::system_error& e) {
        std::error_code ignored;
        // Only a temporary file this call created is ours to remove.
        if (e.code() != std::errc::file_exists) fs::remove(temporary_, ignored);
        // When syncFolder is what threw, the rename is already done, so the file holds the new
        // text despite the error.
        throw;
    }
}

fs::path firstFreeAsideName(const fs::path& file) {
    for (int n = 1;; ++n) {
        fs::path aside = file.string() + ".bad-" + std::to_string(n);
        std::error_code ec;
        // symlink_status does not follow links, so even a dangling link counts as taken; with
        // .bad-1 present, .bad-2 is returned.
        if (!fs::exists(fs::symlink_status(aside, ec))) return aside;
    }
}

}  // namespace platform
