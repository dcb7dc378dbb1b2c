#include "app/menu/multiRez.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// The ratio code of common phone and tablet screens: width / height cut (not rounded) to
// hundredths in single precision, so 1080 × 2400 is 0.45 although 0.45 is not a float.
TEST(multiRezRatioCode, CommonScreensGiveTheirHundredths) {
    struct Case {
        int width, height;
        float code;
    };
    const Case cases[] = {
        {720, 1280, 0.56f},  {1080, 1920, 0.56f}, {1440, 2560, 0.56f}, {1080, 2160, 0.50f},
        {1080, 2220, 0.48f}, {1080, 2240, 0.48f}, {1080, 2280, 0.47f}, {720, 1520, 0.47f},
        {1080, 2310, 0.46f}, {1080, 2340, 0.46f}, {1080, 2400, 0.45f}, {720, 1600, 0.45f},
        {1080, 2460, 0.43f}, {800, 1280, 0.62f},  {1200, 1920, 0.62f}, {1080, 1800, 0.60f},
        {768, 1024, 0.75f},
    };
    for (const Case& c : cases)
        EXPECT_EQ(multiRez::ratioCode(c.width, c.height), c.code) << c.width << "x" << c.height;
}

}  // namespace
}  // namespace game
