#pragma once

#include <string>

namespace game {

/// Writes a seat list such as "red=user,blue=cpu,yellow=none,green=user" into the seat statics
/// (colours not named keep their state). Returns an empty string, or what is wrong with the list.
std::string applySeats(const std::string& list);

}  // namespace game
