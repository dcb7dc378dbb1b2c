// The board fixture scene (tests/fixtures/board/3-board.json) on a real engine: a track of eight
// cells that wraps after 8, a short home column per colour, four pawns per colour in their yards,
// the turn manager with four free blockade slots, and the board controller.
//
// Index plan: Red S 2, L 8, home 9-11; Blue S 6, L 4, home 12-14; Yellow S 4, L 2, home 15-17;
// Green S 8, L 6, home 18-20. Cells 1-4 and Red's and Yellow's home columns are vertical.
// Safe cells: 2 and 6.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "game/board/Coin.h"
#include "game/board/TilesUniqueId.h"
#include "game/board/ViewController.h"
#include "game/board/gameOverScript.h"
#include "game/state/MatchState.h"
#include "game/turns/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/services/RecordingServices.h"
#include "platform/core/Log.h"
#include "support/EngineHarness.h"

namespace game::test {

using support::kFrame;

class BoardTest : public support::EngineHarness {
protected:
    BoardTest() : EngineHarness(support::fixtureDir("board")) {}

    void SetUp() override {
        EngineHarness::SetUp();
        freshProcess();
    }

    /// The statics as a new app process has them (for each case of a table).
    static void freshProcess() {
        AppController::resetToInitialValues();
        gameOverScript::CounterState = 0;
    }

    /// Loads the board and runs its first frame (tiles read their names, the board is dressed).
    void loadBoard() {
        load(3);
        steps(1);
        platform::Log::takeCapturedLines();
        engine_->recording().takeRequests();
    }

    Coin& pawn(const std::string& name) { return *node("Board/" + name)->get<Coin>(); }
    ViewController& board() { return *node("ViewController")->get<ViewController>(); }
    std::vector<int>& blockedIndexes() { return node("GameManager")->get<GameManager>()->blockedIndexes; }
    platform::Node& tile(int index) { return *node("Board/Tiles/" + std::to_string(index)); }

    /// Puts a pawn on a cell as a finished walk leaves it.
    void standOn(Coin& c, int index) {
        c.CurrentTilePosition = c.TempCurrentTile = index;
        c.obj = tile(index).ref();
        c.node()->setPosition(tile(index).position());
    }

    /// Steps frames until the walk is over; the cells the pawn stood on exactly after leaving its
    /// place, in order.
    std::vector<int> walkToTheEnd(Coin& c) {
        std::vector<int> cells;
        int last = cellExactlyAt(c.node()->position());
        for (int frame = 0; frame < 600 && c.CanMove; ++frame) {
            steps(1);
            const int under = cellExactlyAt(c.node()->position());
            if (under != 0 && under != last) cells.push_back(under);
            if (under != 0) last = under;
        }
        EXPECT_FALSE(c.CanMove) << "the walk never ended";
        return cells;
    }

    int cellExactlyAt(platform::Vec3 world) {
        for (const auto& t : node("Board/Tiles")->children())
            if (t->position() == world) return t->get<TilesUniqueId>()->MyTileId;
        return 0;
    }

    /// A single finger touches down on the node in the next frame.
    void tap(const platform::Node& n) {
        touchDown(screenOf(n));
        steps(1);
    }

    /// Sound clips started since the last call, in order.
    std::vector<std::string> soundsStarted() {
        std::vector<std::string> clips;
        for (const auto& request : engine_->recording().takeRequests())
            if (request.value("sound", "") == "started") clips.push_back(request.value("clip", ""));
        return clips;
    }

    static bool logged(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

}  // namespace game::test
