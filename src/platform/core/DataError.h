#pragma once

#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace platform {

/// Bad outside data (scene file, asset, drive command value). The message says what and where.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// "WHAT must be between MIN and MAX, got VALUE", the numbers in their shortest form.
template <class N>
DataError outOfRange(std::string_view what, N min, N max, N got) {
    std::ostringstream out;
    out << what << " must be between " << min << " and " << max << ", got " << got;
    return DataError(out.str());
}

}  // namespace platform
