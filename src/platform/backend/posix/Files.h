// The file calls the preference store needs beyond the standard library: std::filesystem can
// neither refuse to follow a link when it creates a file, nor flush a file or a folder to the
// disk. These are POSIX (Linux and Android alike); a system without it gets its own copy of this
// file beside this folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace platform::posix {

/// What reading a file found.
enum class ReadOutcome { Read, Missing, NotRegular, TooLarge };

/// Reads `file` whole into `text` when it is a regular file of at most `maxBytes` (checked before
/// and while reading, so a file that grows meanwhile is caught too). Never blocks on a named pipe
/// put in its place. Throws std::system_error when the file is there but cannot be opened or read.
ReadOutcome readRegularFile(const std::filesystem::path& file, std::size_t maxBytes, std::string& text);

/// Creates `file` (which must not exist, and is never followed if it is a link), writes `text` to
/// it in full and returns once it is on the disk. Throws std::system_error naming the file
/// (std::errc::file_exists when it was already there).
void writeNewFileDurably(const std::filesystem::path& file, const std::string& text);

/// Makes a rename inside `folder` survive a power cut. Throws std::system_error naming the folder.
void syncFolder(const std::filesystem::path& folder);

}  // namespace platform::posix
