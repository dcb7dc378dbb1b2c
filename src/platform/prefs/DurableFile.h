#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/posix/Files.h"

namespace platform {

/// A file the game keeps across launches (the preferences, the saved match), replaced whole on
/// every save so that it always holds either the old or the new text, even after a power cut: a
/// temporary file beside it (`<file>.tmp`) is written and flushed to the disk, renamed over the
/// file, then the folder is flushed.
class DurableFile {
public:
    /// Opens `file` for saving. A temporary file of that name is what a save cut off before its
    /// rename (the game killed, the power gone) leaves behind, and it would refuse every later save:
    /// it is removed now, a link of that name included. One log line, naming it, when it cannot be.
    explicit DurableFile(std::filesystem::path file);

    /// Replaces the file with `text`; creates its folder when missing. Throws std::system_error
    /// naming the file; a temporary file this call created does not stay behind.
    void replace(const std::string& text) const;

    const std::filesystem::path& path() const { return file_; }
    /// The temporary file a save writes before its rename.
    const std::filesystem::path& temporary() const { return temporary_; }

private:
    std::filesystem::path file_;
    std::filesystem::path temporary_;
};

/// Reads a small plain file whole, as the preference store does (never blocking on a pipe put in
/// its place); the outcomes and errors of posix::readRegularFile.
using posix::ReadOutcome;
inline ReadOutcome readSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text) {
    return posix::readRegularFile(file, maxBytes, text);
}

/// Where a file that cannot be used goes, so that nothing of it is lost: `<file>.bad-<n>` with the
/// first number not taken, so the copies set aside before stay.
std::filesystem::path firstFreeAsideName(const std::filesystem::path& file);

}  // namespace platform
