// Long simulator runs on every core: worker processes of the same program, each playing its share
// of the seeds, and the run that merges what they report.
#pragma once

#include <filesystem>
#include <iosfwd>
#include <string>
#include <vector>

#include "game/sim/MatchSimulator.h"

namespace launch {

/// `--simulate` over `jobs` worker processes of `program`: worker k plays every jobs-th seed from
/// firstSeed + k, with `passOn` added to its arguments (the scene and preference folders). The
/// lines come out in the order of the matches and the totals are those of the same run in one
/// process. The first violation any worker reports stops them all. Returns the exit status. The
/// engine and its statics are per process, so each worker plays its matches alone.
int runSimulationOnWorkers(const std::filesystem::path& program, const game::SimulationRun& run, int jobs,
                           const std::vector<std::string>& passOn, std::ostream& out);

}  // namespace launch
