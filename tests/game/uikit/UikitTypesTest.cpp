/*
 * Checks that JSON values reach the members of UI components through reflection alone, with no
 * engine or scene running. The test registers the types on a fresh registry, passes three
 * stack-built objects through ReadInto, then looks up further types and two of their fields by
 * name. Registration has to come first, because the lookup results are dereferenced straight away.
 */
#include <gtest/gtest.h>

#include "engine/assets/Reflection.h"
#include "game/uikit/AdaptSafeArea.h"
#include "game/uikit/Gradient3TextEffect.h"
#include "game/uikit/OrbHoleImage.h"
#include "game/uikit/UikitTypes.h"

namespace rg::game {
namespace {

// ASSERT_NE returns from this helper only, so an unknown key skips the remaining fields while the
// calling test carries on to its expectations.
void ReadInto(const TypeInfo& info, void* owner, const Json& fields, ReadContext& ctx) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = info.FindField(it.key());
        ASSERT_NE(f, nullptr) << info.name << "." << it.key();
        f->read(owner, it.value(), ctx);
    }
}

TEST(UikitTypes, AuthoredFieldsReadFromContentOnAFreshRegistry) {
    TypeRegistry reg;
    RegisterGameUikitTypes(reg);  // brings in the UI bases it needs
    ReadContext ctx(reg, "t.json");

    AdaptSafeArea safe;
    // The list mixes enum names with a plain number; the 3 must come out as BUTTOM.
    ReadInto(*reg.Of<AdaptSafeArea>(), &safe,
             Json::parse(R"({"adaptDirection": ["LEFT", 3, "TOP"]})"), ctx);
    EXPECT_EQ(safe.adaptDirection,
              (std::vector<AdaptDirection>{AdaptDirection::LEFT, AdaptDirection::BUTTOM,
                                           AdaptDirection::TOP}));

    Gradient3TextEffect g3;
    ReadInto(*reg.Of<Gradient3TextEffect>(), &g3,
             Json::parse(R"({"colorCenter": [1, 1, 0, 1], "MultiplyTextColor": true})"), ctx);
    EXPECT_EQ(g3.colorCenter, Color(1, 1, 0, 1));
    EXPECT_TRUE(g3.MultiplyTextColor);

    // The hole image is authored like any image.
    OrbHoleImage hole;
    ReadInto(*reg.Of<OrbHoleImage>(), &hole,
             Json::parse(R"({"color": [0, 0, 0, 0.6], "raycastTarget": false, "maskable": true})"),
             ctx);
    EXPECT_FLOAT_EQ(hole.color.a, 0.6f);
    EXPECT_FALSE(hole.raycastTarget);
    for (const char* name : {"AdaptCanvas", "AdaptBgImage", "AdaptBanner", "AdaptBannerBg",
                             "Gradient2TextEffect", "OrbHoleMask"})
        EXPECT_NE(reg.Find(name), nullptr) << name;
    EXPECT_NE(reg.Find("AdaptBannerBg")->FindField("bgRect"), nullptr);
    EXPECT_NE(reg.Find("OrbHoleMask")->FindField("showMaskGraphic"), nullptr);
}

}  // namespace
}  // namespace rg::game
