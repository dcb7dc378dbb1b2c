/*
 * Swaps a file's contents with a single rename, once the new text has been written durably to a
 * neighbour whose name temporaryOf derives.
 */
#include "platform/prefs/DurableFile.h"

#include <system_error>

#include "platform/backend/posix/Files.h"

namespace platform {

namespace fs = std::filesystem;

fs::path temporaryOf(const fs::path& file) { return fs::path(file.string() + ".tmp"); }

void replaceFileDurably(const fs::path& file, const std::string& text) {
    const fs::path folder = file.parent_path();
    const fs::path temporary = temporaryOf(file);
    try {
        fs::create_directories(folder);
        posix::writeNewFileDurably(temporary, text);
        fs::rename(temporary, file);
        // The rename is already done here, so a failed sync still throws although `file` holds the
        // new text.
        posix::syncFolder(folder);
    } catch (const std::system_error& e) {
        std::error_code ignored;
        // Only a temporary file this call created is ours to remove.
        if (e.code() != std::errc::file_exists) fs::remove(temporary, ignored);
        throw;
    }
}

}  // namespace platform
