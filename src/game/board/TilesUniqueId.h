#pragma once

#include "platform/core/Component.h"
#include "platform/core/Registry.h"

namespace game {

/// A cell of the board: its index (the tile node's name) and whether it lies in a vertical run.
class TilesUniqueId : public platform::Behaviour {
public:
    int MyTileId = 0;
    /// Pawns sharing a vertical cell are spread along y, others along x.
    bool isVertical = false;

    static void describe(platform::Describer<TilesUniqueId>& d);
    void start() override;
};

}  // namespace game
