// A real engine over the small scenes of tests/fixtures/core, and a journal that the test behaviours
// write their lifecycle steps into.
#pragma once

#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "support/EngineHarness.h"

namespace platform::test {

using support::TempDir;

/// tests/fixtures/core: the scenes (N-name.json) and, under anim/, their animation data.
inline std::filesystem::path fixtureDir() { return support::fixtureDir("core"); }

/// What the test behaviours heard, in order ("Node.start", "Node.update@3", ...).
inline std::vector<std::string>& journal() {
    static std::vector<std::string> lines;
    return lines;
}
inline void note(const std::string& line) { journal().push_back(line); }
inline std::vector<std::string> takeJournal() { return std::exchange(journal(), {}); }

/// Every test gets its own engine over the fixture scenes (or scenes of its own folder), with the
/// fixtures' animation data among its assets.
class EngineTest : public support::EngineHarness {
protected:
    // The clock tests jump straight to the next event, seconds at a time.
    EngineTest() : EngineHarness(fixtureDir(), {fixtureDir()}) {
        maxFrameStep_ = std::numeric_limits<float>::infinity();
    }

    void SetUp() override {
        EngineHarness::SetUp();
        journal().clear();
    }
#include <limits>
};

}  // namespace platform::test
