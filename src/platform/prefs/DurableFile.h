#pragma once

#include <filesystem>
#include <string>

#include "platform/backend/posix/Files.h"

namespace platform {

/// Replaces `file` with `text` so that it always holds either the old or the new text whole, even
/// after a power cut: a temporary file beside it (`<file>.tmp`) written and flushed to the disk,
/// renamed over `file`, then the folder flushed. Creates the folder when missing. Throws
/// std::system_error naming the file; a temporary file this call created does not stay behind.
void replaceFileDurably(const std::filesystem::path& file, const std::string& text);

/// Reads a small plain file whole, as the preference store does (never blocking on a pipe put in
/// its place); the outcomes and errors of posix::readRegularFile.
using posix::ReadOutcome;
inline ReadOutcome readSmallFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text) {
    return posix::readRegularFile(file, maxBytes, text);
}

/// The temporary file `replaceFileDurably` writes before its rename.
std::filesystem::path temporaryOf(const std::filesystem::path& file);

}  // namespace platform
