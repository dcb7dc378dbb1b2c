/*
 * Turns the counts of a die's six faces into a chi-square statistic, a p-value and a sentence for
 * players. testFairness passes faceChiSquare's result to chiSquareSurvival, which rests on
 * regularisedUpperGamma; that picks the series or the continued fraction, whichever converges fast
 * for its arguments. The functions share no state, and fairnessLine words only the finished test.
 */
#include "game/rules/DiceFairness.h"

#include <cmath>
#include <limits>
#include <numeric>

namespace game::rules {
namespace {

constexpr int kMaxTerms = 500;
constexpr double kEpsilon = 1e-15;
constexpr double kTiny = 1e-300;

// Series of the lower function P(a, x), which converges fast for x < a + 1.
double lowerGammaSeries(double a, double x) {
    double term = 1 / a;
    double sum = term;
    for (int n = 1; n < kMaxTerms; ++n) {
        term *= x / (a + n);
        sum += term;
        if (std::abs(term) < std::abs(sum) * kEpsilon) break;
    }
    // Combining the logarithms before exp keeps the power of x and Γ(a) from overflowing on their
    // own.
    return sum * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

// Continued fraction of Q(a, x) (modified Lentz), which converges fast for x ≥ a + 1.
double upperGammaFraction(double a, double x) {
    double b = x + 1 - a;
    double c = 1 / kTiny;
    double d = 1 / b;
    double h = d;
    for (int n = 1; n < kMaxTerms; ++n) {
        const double an = -n * (n - a);
        b += 2;
        d = an * d + b;
        // d is inverted below and c divides in the next round, so neither may be zero.
        if (std::abs(d) < kTiny) d = kTiny;
        c = b + an / c;
        if (std::abs(c) < kTiny) c = kTiny;
        d = 1 / d;
        const double step = d * c;
        h *= step;
        if (std::abs(step - 1) < kEpsilon) break;
    }
    return h * std::exp(-x + a * std::log(x) - std::lgamma(a));
}

std::string rollsWord(int rolls) { return std::to_string(rolls) + (rolls == 1 ? " roll" : " rolls"); }

}  // namespace

double regularisedUpperGamma(double a, double x) {
    // The negated comparisons also turn NaN arguments away.
    if (!(a > 0) || !(x >= 0)) return std::numeric_limits<double>::quiet_NaN();
    if (x == 0) return 1;
    // At infinity the exponent would be infinity minus infinity, hence NaN.
    if (std::isinf(x)) return 0;
    return x < a + 1 ? 1 - lowerGammaSeries(a, x) : upperGammaFraction(a, x);
}

double chiSquareSurvival(double x, int degreesOfFreedom) {
    if (degreesOfFreedom <= 0) return std::numeric_limits<double>::quiet_NaN();
    return regularisedUpperGamma(degreesOfFreedom / 2.0, std::max(x, 0.0) / 2);
}

double faceChiSquare(const FaceCounts& faces) {
    const double total = std::accumulate(faces.begin(), faces.end(), 0.0);
    if (total <= 0) return 0;
    const double expected = total / static_cast<double>(faces.size());
    double sum = 0;
    // Counts {15, 5, 10, 10, 10, 10} expect 10 each and give 25/10 + 25/10 = 5.
    for (int count : faces) sum += (count - expected) * (count - expected) / expected;
    return sum;
}

FairnessTest testFairness(const FaceCounts& faces, int rolls) {
    FairnessTest test;
    test.rolls = rolls;
    // The total fixes the sixth count, leaving 5 degrees of freedom; a statistic of 5 gives p ≈
    // 0.42, which is Fair from 30 rolls on.
    test.pValue = chiSquareSurvival(faceChiSquare(faces), static_cast<int>(faces.size()) - 1);
    if (rolls < kMinRollsForVerdict)
        test.verdict = Verdict::TooFewRolls;
    else
        test.verdict = test.pValue >= kUnevenBelow ? Verdict::Fair : Verdict::Uneven;
    return test;
}

std::string fairnessLine(const FairnessTest& test) {
    switch (test.verdict) {
        case Verdict::TooFewRolls: return "Too few rolls to tell yet (" + rollsWord(test.rolls) + ")";
        case Verdict::Fair: return "As fair as a real die (" + rollsWord(test.rolls) + ")";
        case Verdict::Uneven: break;
    }
    return "The counts look uneven for a fair die (" + rollsWord(test.rolls) + ")";
}

}  // namespace game::rules
