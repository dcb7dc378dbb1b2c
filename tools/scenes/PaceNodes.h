#pragma once

// The fast-CPU switch (FastCpuSwitch): a label and an on/off switch in one row, on the pause dialog
// and on the set-up screen.

#include <string>

#include "SceneBuilder.h"

namespace scenes {

/// The row "Fast CPU" at (x, y) under `parentPath`, on a layer laid out in reference pixels: the
/// label left of the switch, or (`stacked`) above it.
json fastCpuRow(const std::string& parentPath, double x, double y, bool stacked, int order, const char* textColour);

}  // namespace scenes
