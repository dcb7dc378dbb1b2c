/*
 * Each command parses its words, calls the game's arranging function and answers with an empty
 * JSON object.
 */
#include "app/launch/MatchCommands.h"

#include <climits>
#include <string>
#include <vector>

#include "game/turns/Arranging.h"
#include "platform/core/Json.h"
#include "platform/drive/CommandLine.h"
#include "platform/drive/DriveSession.h"

namespace launch {

void addMatchCommands(platform::DriveSession& session) {
    using Words = std::vector<std::string>;
    using platform::drive::parseWhole;
    // Here w[0] is the first argument, not the command's name. The full int range is accepted, so
    // this parsing sets no limits on dice or cells.
    session.addCommand({"roll", "D1 D2", 2, 2, [](const Words& w) {
                            game::arrangeNextRoll(parseWhole<int>(w[0], "roll: D1", INT_MIN, INT_MAX),
                                                  parseWhole<int>(w[1], "roll: D2", INT_MIN, INT_MAX));
                            return platform::json::object();
                        }});
    session.addCommand({"place", "PAWN CELL", 2, 2, [&session](const Words& w) {
                            // The pawn's name is looked up in the session when the command runs,
                            // so it refers to the scene of that moment.
                            platform::Node* pawn = session.node(w[0]);
                            game::placePawn(*pawn, parseWhole<int>(w[1], "place: CELL", INT_MIN, INT_MAX));
                            return platform::json::object();
                        }});
}

}  // namespace launch
