#pragma once

#include <array>
#include <string>

#include "game/rules/Rules.h"

/// Whether a seat's dice behaved like real dice: a chi-square test of how often each face came up.
/// Pure arithmetic, read by the game-over dialog's Dice view; no rule depends on it.
namespace game::rules {

/// How many times each face came up (entry n counts the face n + 1).
using FaceCounts = std::array<int, kDieFaces>;

/// Below this many rolls (of both dice) the test says too little to be worth a verdict.
inline constexpr int kMinRollsForVerdict = 30;
/// Counts this unlikely for a fair die (p below it) are called uneven.
inline constexpr double kUnevenBelow = 0.01;

/// The regularised upper incomplete gamma function Q(a, x) = Γ(a, x) / Γ(a), for a > 0, x ≥ 0.
double regularisedUpperGamma(double a, double x);
/// The chance that a chi-square variable with `degreesOfFreedom` is at least `x`.
double chiSquareSurvival(double x, int degreesOfFreedom);
/// Pearson's statistic of the counts against six equally likely faces (0 for no counts).
double faceChiSquare(const FaceCounts& faces);

enum class Verdict { TooFewRolls, Fair, Uneven };

struct FairnessTest {
    Verdict verdict = Verdict::TooFewRolls;
    double pValue = 1;  // chance of counts at least this uneven from a fair die
    int rolls = 0;
};

/// The test of `rolls` rolls of two dice whose faces are `faces` (5 degrees of freedom).
FairnessTest testFairness(const FaceCounts& faces, int rolls);
/// The verdict in plain words, with the number of rolls it rests on.
std::string fairnessLine(const FairnessTest& test);

}  // namespace game::rules
