#pragma once

#include <string>
#include <variant>

#include "platform/core/NodeRef.h"

namespace platform {

/// The optional argument of a method called by name: none, int, float, string or a node.
using Arg = std::variant<std::monostate, int, float, std::string, NodeRef>;

}  // namespace platform
