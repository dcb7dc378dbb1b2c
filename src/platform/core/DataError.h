#pragma once

#include <stdexcept>
#include <string>

namespace platform {

/// Bad outside data (scene file, asset, drive command value). The message says what and where.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace platform
