#include "game/rules/DiceFairness.h"

#include <cmath>

#include <gtest/gtest.h>

namespace game::rules {
namespace {

// Upper-tail chances of the chi-square distribution as printed in statistics tables, and exact
// values where the distribution has a closed form (2 degrees of freedom: e^(-x/2)).
struct SurvivalCase {
    double x;
    int degreesOfFreedom;
    double p;
    double tolerance;
};

TEST(ChiSquareSurvival, MatchesTheTables) {
    const SurvivalCase cases[] = {
        {11.0705, 5, 0.05, 1e-5},   {15.0863, 5, 0.01, 1e-5},     {20.5150, 5, 0.001, 1e-6},
        {1.14548, 5, 0.95, 1e-5},   {4.35146, 5, 0.5, 1e-5},      {0.554300, 5, 0.99, 1e-5},
        {3.84146, 1, 0.05, 1e-5},   {6.63490, 1, 0.01, 1e-5},     {2.0, 2, std::exp(-1.0), 1e-12},
        {10.0, 2, std::exp(-5.0), 1e-12}, {18.3070, 10, 0.05, 1e-5}, {124.342, 100, 0.05, 1e-4},
        {60.0, 5, 1.21545698e-11, 1e-18},  // far out in the tail: the continued fraction
    };
    for (const SurvivalCase& c : cases)
        EXPECT_NEAR(chiSquareSurvival(c.x, c.degreesOfFreedom), c.p, c.tolerance)
            << "x = " << c.x << ", " << c.degreesOfFreedom << " degrees of freedom";
}

TEST(ChiSquareSurvival, EdgesOfTheDomain) {
    EXPECT_EQ(chiSquareSurvival(0, 5), 1);
    EXPECT_EQ(chiSquareSurvival(-3, 5), 1);  // no statistic is negative: as likely as can be
    EXPECT_EQ(chiSquareSurvival(INFINITY, 5), 0);
    EXPECT_TRUE(std::isnan(chiSquareSurvival(1, 0)));
    EXPECT_TRUE(std::isnan(regularisedUpperGamma(0, 1)));
    EXPECT_TRUE(std::isnan(regularisedUpperGamma(1, NAN)));
    // Q(1, x) = e^-x on both sides of the switch between series and continued fraction (x = a + 1).
    for (double x : {0.5, 1.9, 2.0, 2.1, 30.0}) EXPECT_NEAR(regularisedUpperGamma(1, x), std::exp(-x), 1e-13) << x;
}

TEST(FaceChiSquare, PearsonAgainstSixEqualFaces) {
    EXPECT_EQ(faceChiSquare({10, 10, 10, 10, 10, 10}), 0);
    EXPECT_EQ(faceChiSquare({0, 0, 0, 0, 0, 0}), 0);
    // Expected 10 each: (20-10)²/10 + 5 × (8-10)²/10 = 10 + 2.
    EXPECT_NEAR(faceChiSquare({20, 8, 8, 8, 8, 8}), 12, 1e-12);
    // Every count on one face of 60: 5 × 10 + 50²/10.
    EXPECT_NEAR(faceChiSquare({60, 0, 0, 0, 0, 0}), 300, 1e-12);
}

struct VerdictCase {
    const char* name;
    FaceCounts faces;
    int rolls;
    Verdict verdict;
    const char* line;
};

TEST(FairnessTest, VerdictAndItsWords) {
    const VerdictCase cases[] = {
        {"no rolls", {0, 0, 0, 0, 0, 0}, 0, Verdict::TooFewRolls, "Too few rolls to tell yet (0 rolls)"},
        {"one roll", {1, 1, 0, 0, 0, 0}, 1, Verdict::TooFewRolls, "Too few rolls to tell yet (1 roll)"},
        // Lopsided, but 29 rolls are too few to call it.
        {"just too few", {58, 0, 0, 0, 0, 0}, 29, Verdict::TooFewRolls, "Too few rolls to tell yet (29 rolls)"},
        {"even", {10, 10, 10, 10, 10, 10}, 30, Verdict::Fair, "As fair as a real die (30 rolls)"},
        // Statistic 14.4: p = 0.0133, just above the line.
        {"uneven by chance", {20, 4, 10, 10, 8, 8}, 30, Verdict::Fair, "As fair as a real die (30 rolls)"},
        // Statistic 15.2: p = 0.0096, just below it.
        {"uneven", {20, 4, 10, 10, 10, 6}, 30, Verdict::Uneven, "The counts look uneven for a fair die (30 rolls)"},
        {"loaded", {60, 0, 0, 0, 0, 0}, 30, Verdict::Uneven, "The counts look uneven for a fair die (30 rolls)"},
    };
    for (const VerdictCase& c : cases) {
        const FairnessTest test = testFairness(c.faces, c.rolls);
        EXPECT_EQ(test.verdict, c.verdict) << c.name << " (p = " << test.pValue << ")";
        EXPECT_EQ(fairnessLine(test), c.line) << c.name;
    }
}

}  // namespace
}  // namespace game::rules
