// Values a field's type cannot hold are refused, never wrapped or turned to inf, whether they come
// from a scene file or the drive protocol; a method's int argument likewise.

#include "platform/core/FieldCodec.h"

#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/core/Registry.h"

namespace platform {
namespace {

using ::testing::HasSubstr;

/// Scalars need no nodes or assets.
class NoResolver : public Resolver {
public:
    // Both overrides throw instead of returning something empty, so a scalar conversion that
    // consulted the resolver would show up as a DataError.
    Node* node(const std::string& path) override { throw DataError("no node " + path); }
    Assets& assets() override { throw DataError("no assets"); }
};

TEST(FieldCodecTest, IntFieldTakesExactlyTheValuesOfAnInt) {
    // The rows sit on both edges of the int range and one step past them. 18446744073709551615 is
    // 2^64-1 and would become -1 if it were simply cut to 32 bits; 9223372036854775808 is 2^63 and
    // would become 0. The lowest int is written as -2147483647 - 1 because the literal 2147483648
    // does not itself fit an int.
    const struct {
        const char* text;
        bool taken;
        int value;
    } cases[] = {
        {"2147483647", true, 2147483647},      {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 0},              {"-2147483649", false, 0},
        {"18446744073709551615", false, 0},    {"9223372036854775808", false, 0},
        {"1.5", false, 0},                     {"1e30", false, 0},
        {"\"3\"", false, 0},
    };
    NoResolver none;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // 7 is not the value of any row, so finding it afterwards shows that a refused number left
        // the field untouched.
        int v = 7;
        // Stays empty when nothing is thrown, so one string serves both the accepted and the
        // refused rows.
        std::string refusal;
        try {
            FieldCodec<int>::fromJson(v, json::parse(c.text), none);
        } catch (const DataError& e) {
            refusal = e.what();
        }
        if (c.taken) {
            EXPECT_EQ(refusal, "");
            EXPECT_EQ(v, c.value);
        } else {
            EXPECT_THAT(refusal, HasSubstr("expected a whole number from -2147483648 to 2147483647"));
            EXPECT_EQ(v, 7) << "the field kept its value";
        }
    }
}

TEST(FieldCodecTest, FloatFieldRefusesWhatNoFloatHolds) {
    NoResolver none;
    float v = 2;
    // The largest float is about 3.4028e38, so 3.4e38 still fits while 1e39 below does not.
    FieldCodec<float>::fromJson(v, json(3.4e38), none);
    EXPECT_FLOAT_EQ(v, 3.4e38f);
    for (const json& refused : {json(1e39), json(-1e300), json("1"), json(nullptr)}) {
        SCOPED_TRACE(refused.dump());
        v = 2;
        EXPECT_THROW(FieldCodec<float>::fromJson(v, refused, none), DataError);
        EXPECT_EQ(v, 2);
    }
}

TEST(FieldCodecTest, DoubleFieldTakesEveryFiniteNumberAndNothingElse) {
    NoResolver none;
    double v = 2;
    FieldCodec<double>::fromJson(v, json(1e300), none);
    EXPECT_EQ(v, 1e300);
    // A JSON integer is accepted for a double field; it need not be written with a decimal point.
    FieldCodec<double>::fromJson(v, json(-7), none);
    EXPECT_EQ(v, -7);
    // Infinity and NaN are built as json values directly, since JSON text has no way to write
    // them. A boolean is refused too, although C++ would convert it to 1.
    for (const json& refused : {json(HUGE_VAL), json(NAN), json("1"), json(nullptr), json(true)}) {
        SCOPED_TRACE(refused.dump());
        v = 2;
        EXPECT_THROW(FieldCodec<double>::fromJson(v, refused, none), DataError);
        EXPECT_EQ(v, 2);
    }
}

/// A behaviour with a ranged field and an int method.
class RangedProbe : public Behaviour {
public:
    float pace = 1;
    int last = 0;
    static void describe(Describer<RangedProbe>& d) {
        // Both ends of the range belong to it: 4.0 is taken in the test below and 4.5 is not.
        d.field("pace", &RangedProbe::pace, {0.5f, 4.0f});
        // The registered name differs in case from the C++ method, and lookups go by the
        // registered one.
        d.method("Take", &RangedProbe::take);
    }
    void take(int value) { last = value; }
};
DT_REGISTER_CLASS(RangedProbe);

TEST(FieldCodecTest, RangedFieldAndIntArgumentRefuseWhatIsOutside) {
    const ClassInfo& info = *Registry::find("RangedProbe");
    RangedProbe probe;
    NoResolver none;
    const FieldInfo& pace = *info.field("pace");
    pace.set(&probe, json(4.0), none);
    EXPECT_EQ(probe.pace, 4);
    try {
        pace.set(&probe, json(4.5), none);
        ADD_FAILURE() << "4.5 taken";
    } catch (const DataError& e) {
        EXPECT_STREQ(e.what(), "RangedProbe.pace must be between 0.5 and 4, got 4.5");
    }
    EXPECT_EQ(probe.pace, 4);

    const MethodInfo& take = *info.method("Take");
    // A method's int argument arrives as a float and loses its fraction, 12.75 becoming 12,
    // whereas an int field refuses 1.5 from JSON.
    take.invoke(probe, Arg(12.75f));
    EXPECT_EQ(probe.last, 12);
    EXPECT_THROW(take.invoke(probe, Arg(1e30f)), DataError);
    // 2147483648 is 2^31, the first float above the int range; the next float below it is
    // 2147483520.
    EXPECT_THROW(take.invoke(probe, Arg(2147483648.0f)), DataError);
    EXPECT_EQ(probe.last, 12);
}

}  // namespace
}  // namespace platform
