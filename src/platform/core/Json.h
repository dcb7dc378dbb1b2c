#pragma once

#include <nlohmann/json.hpp>

namespace platform {
using json = nlohmann::json;
}
