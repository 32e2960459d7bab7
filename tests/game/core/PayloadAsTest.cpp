/*
 * Checks that PayloadAs returns a usable pointer when a std::any message payload holds the type
 * asked for, and null with one log line when it does not. The match has its own test; the
 * mismatches run as a parameterised suite, where each row carries a Reads instantiation as a plain
 * function pointer, so one table can ask for a different type per row.
 */
#include "game/core/events/PayloadAs.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "game/core/config/PayloadRecords.h"

namespace rg::game {
namespace {

TEST(PayloadAs, ReadsThePayloadOfTheCatalogueTypeWithoutAWarning) {
    log::Capture capture;
    const std::any payload = 2.5f;
    const float* seconds = PayloadAs<float>(payload, "RoleGun", "M_UPDATE_HUANDAN_TIME");
    ASSERT_NE(seconds, nullptr);
    EXPECT_EQ(*seconds, 2.5f);
    EXPECT_TRUE(capture.lines().empty());
}

// A poster's mistake: the handler gets nothing and one warning names the
// handler, the message and the type it wanted.
template <class T>
bool Reads(const std::any& payload) {
    return PayloadAs<T>(payload, "Handler", "M_TEST") != nullptr;
}

struct WrongPayload {
    std::any payload;
    bool (*read)(const std::any&);
    // The wording the warning uses, which can differ from the C++ spelling: int is named "integer"
    // and Transform* "transform".
    const char* wanted;
};

class PayloadAsWrongType : public ::testing::TestWithParam<WrongPayload> {};

TEST_P(PayloadAsWrongType, GivesNothingAndWarnsOnce) {
    log::Capture capture;
    EXPECT_FALSE(GetParam().read(GetParam().payload));
    // Asserted rather than expected, because the next check reads lines()[0] for its failure
    // message.
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_TRUE(capture.Contains(std::string("Handler: M_TEST without a ") + GetParam().wanted +
                                 " payload"))
        << capture.lines()[0];
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, PayloadAsWrongType,
    ::testing::Values(WrongPayload{std::any(1.0f), &Reads<int>, "integer"},       // no float-to-int
                      WrongPayload{std::any(), &Reads<Transform*>, "transform"},  // none at all
                      WrongPayload{std::any(7), &Reads<BulletCarDamage>, "BulletCarDamage"}));

}  // namespace
}  // namespace rg::game
