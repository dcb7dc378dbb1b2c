#pragma once

#include <string>

namespace game {

/// Writes a seat list such as "red=user,blue=cpu,yellow=none,green=user" into the seat statics
/// (colours not named keep their state). Returns an empty string, or what is wrong with the list
/// (a colour named twice among it).
std::string applySeats(const std::string& list);

/// applySeats for a simulator run, which plays without anybody at the screen: besides, every colour
/// must be named, none may be a user and one at least a cpu. Empty `list`: four CPU seats, fine.
std::string simulatorSeatsProblem(const std::string& list);

}  // namespace game
