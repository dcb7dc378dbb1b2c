// What the fuzz targets share: a scratch folder of this process for the files a target reads, and a
// quiet log. Each input starts from the same state, so a saved input replays the fault it found.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/core/Log.h"

namespace fuzz {

/// A folder of its own under the system's temporary folder (TMPDIR), removed when the process ends.
class Scratch {
public:
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "dt-fuzz-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot create a folder from " + pattern);
        path_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    /// The sub-folder `name`, emptied: what an earlier input left there is gone.
    std::filesystem::path freshFolder(const std::string& name) const {
        const auto folder = path_ / name;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        std::filesystem::create_directories(folder);
        return folder;
    }

private:
    std::filesystem::path path_;
};

/// The one scratch folder of the process.
inline const Scratch& scratch() {
    static const Scratch folder;
    return folder;
}

inline void writeFile(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

/// Log lines are kept (a few) but not printed: the fuzzer's own output stays readable.
inline void quietLog() {
    platform::Log::setEchoToStderr(false);
    platform::Log::setCaptureLimit(64);
    platform::Log::takeCapturedLines();
}

}  // namespace fuzz
