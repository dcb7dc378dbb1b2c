// Speed of the rules core: one whole four-CPU match, and one decision of each CPU strength over the
// selection phases of real matches. The Hard CPU must decide within 20 ms on one core
// (docs/cpu.md); docs/performance.md records the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "game/rules/MatchCore.h"
#include "platform/core/Random.h"

namespace {

using game::PlayerState;
using namespace game::rules;

Match fourCpus(Strength s = Strength::Normal) {
    Match m = Match::starting({PlayerState::Cpu, PlayerState::Cpu, PlayerState::Cpu, PlayerState::Cpu}, kMaxPawns, {});
    m.strengths.fill(s);
    return m;
}

struct OneRandomSource {
    int range(int lo, int hi) const { return platform::Random::range(lo, hi); }
};

/// The selection phases of a few whole matches, as the CPU finds them.
std::vector<Match> selectionPhases() {
    std::vector<Match> phases;
    OneRandomSource random;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        platform::Random::seed(seed);
        Match m = fourCpus();
        startMatch(m);
        while (m.phase != Phase::Over && m.phase != Phase::Stalled) {
            if (m.phase == Phase::Choose) phases.push_back(m);
            switch (m.phase) {
                case Phase::Roll: roll(m, random); break;
                case Phase::Evaluate: evaluateRoll(m); break;
                case Phase::Choose: applyChoice(m, cpuChoice(m, random)); break;
                case Phase::Pass: passTurn(m); break;
                default: break;
            }
        }
    }
    return phases;
}

void BM_CoreFourCpuMatch(benchmark::State& state) {
    OneRandomSource random;
    std::uint64_t seed = 1;
    for (auto _ : state) {
        platform::Random::seed(seed++);
        Match m = fourCpus();
        startMatch(m);
        playOut(m, random, [](const Match&) {}, [](const Match&) {});
        benchmark::DoNotOptimize(m.moves);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CoreFourCpuMatch)->Unit(benchmark::kMicrosecond);

void BM_CpuDecision(benchmark::State& state) {
    static const std::vector<Match> phases = selectionPhases();
    const auto strength = static_cast<Strength>(state.range(0));
    OneRandomSource random;
    std::size_t k = 0;
    for (auto _ : state) {
        Match m = phases[k++ % phases.size()];
        m.strengths.fill(strength);
        benchmark::DoNotOptimize(cpuChoice(m, random));
    }
    state.SetLabel(strengthName(strength));
}
BENCHMARK(BM_CpuDecision)
    ->Arg(static_cast<int>(Strength::Normal))
    ->Arg(static_cast<int>(Strength::Easy))
    ->Arg(static_cast<int>(Strength::Hard))
    ->Unit(benchmark::kMicrosecond);

/// The slowest Hard decision of the phases: the limit is for every decision, not the average.
void BM_HardDecisionSlowest(benchmark::State& state) {
    static const std::vector<Match> phases = selectionPhases();
    double slowest = 0;
    for (auto _ : state) {
        for (const Match& phase : phases) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(hardChoice(phase));
            slowest = std::max(slowest, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["slowest_us"] = slowest;
    state.counters["decisions"] = static_cast<double>(phases.size());
}
BENCHMARK(BM_HardDecisionSlowest)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
