#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace platform {
namespace {

// The capture is shared by the whole process: each case starts from an empty one and leaves the
// default limit behind.
class LogCapture : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEchoToStderr(false);
        Log::takeCapturedLines();
    }
    void TearDown() override {
        Log::setCaptureLimit(100000);
        Log::takeCapturedLines();
        Log::setEchoToStderr(true);
    }
    static void write(int from, int to) {
        for (int i = from; i <= to; ++i) Log::line("line " + std::to_string(i));
    }
    static std::vector<std::string> lines(int from, int to) {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) out.push_back("line " + std::to_string(i));
        return out;
    }
};

TEST_F(LogCapture, KeepsTheNewestLinesOldestFirstOverManyWrapsOfTheLimit) {
    Log::setCaptureLimit(3);
    write(1, 10);
    EXPECT_EQ(Log::takeCapturedLines(), lines(8, 10));
    EXPECT_TRUE(Log::takeCapturedLines().empty());
    write(11, 12);  // fewer than the limit after a take
    EXPECT_EQ(Log::takeCapturedLines(), lines(11, 12));
}

TEST_F(LogCapture, ALowerLimitKeepsTheNewestOfWhatWasCapturedAndAHigherOneGrows) {
    write(1, 6);
    Log::setCaptureLimit(2);
    write(7, 7);
    EXPECT_EQ(Log::takeCapturedLines(), lines(6, 7));
    write(1, 4);
    Log::setCaptureLimit(5);
    write(5, 8);
    EXPECT_EQ(Log::takeCapturedLines(), lines(4, 8));
}

TEST_F(LogCapture, ALimitOfNothingCapturesNothing) {
    Log::setCaptureLimit(0);
    write(1, 3);
    EXPECT_TRUE(Log::takeCapturedLines().empty());
}

}  // namespace
}  // namespace platform
