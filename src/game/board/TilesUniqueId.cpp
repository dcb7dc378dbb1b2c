/*
 * Gives a board tile its index at start by parsing the node's name, and keeps the described value
 * with a log line when the name is no whole number.
 */
#include "game/board/TilesUniqueId.h"

#include <charconv>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace game {

void TilesUniqueId::describe(platform::Describer<TilesUniqueId>& d) {
    d.field("MyTileId", &TilesUniqueId::MyTileId);
    d.field("isVertical", &TilesUniqueId::isVertical);
}

void TilesUniqueId::start() {
    // Tiles are named by their index, so the scene data cannot disagree with itself.
    const std::string& name = node()->name();
    int index = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    // Both tests are needed: "12a" parses as 12 without an error, but end stops at the "a".
    if (error != std::errc() || end != name.data() + name.size()) {
        platform::Log::line("TilesUniqueId: tile node '" + node()->path() +
                            "' is not named by a whole number; MyTileId stays " + std::to_string(MyTileId));
        return;
    }
    MyTileId = index;
}

}  // namespace game

using game::TilesUniqueId;
DT_REGISTER_CLASS(TilesUniqueId);
