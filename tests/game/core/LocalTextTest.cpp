/*
 * Checks how a label picks its text and font from a list of entries by device language, and how
 * placeholders are filled in afterwards. The fixture's Make sets the language, builds a label with
 * a text widget and a LocalText, and returns both. Most tests then compare the widget either right
 * after creation or after UpdateText. The authored text and font act as markers: finding them
 * unchanged means that no entry was applied. The language override outlives a single label, so
 * TearDown clears it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#include "game/core/text/LocalText.h"

namespace rg::game {
namespace {

using L = SystemLanguage;

// A null font means that the entry names none, in which case the widget keeps its own.
LocalString E(L language, const char* text, std::shared_ptr<ui::Font> font = nullptr) {
    return LocalString{language, text, std::move(font)};
}

struct LocalTextTest : ::testing::Test {
    Engine engine;
    std::shared_ptr<ui::Font> authoredFont = std::make_shared<ui::Font>("authored.ttf");
    std::shared_ptr<ui::Font> cjkFont = std::make_shared<ui::Font>("cjk.ttf");
    void SetUp() override {
        engine.scenes().Register(0, "main", nullptr);
        engine.scenes().LoadSceneNow(0);
    }
    void TearDown() override { DeviceLanguage::ClearOverride(); }

    // A text object built the way the content loader builds it: fields are
    // set before the components are created.
    std::pair<ui::Text*, LocalText*> Make(L device, std::vector<LocalString> entries,
                                          bool updateOnStart = true) {
        // The language must be in place before the batch ends, because with updateOnStart the
        // chosen text is already on the widget when Make returns, without a tick.
        DeviceLanguage::SetOverride(device);
        engine.BeginCreationBatch();
        GameObject* obj = CreateObject("label");
        auto* text = obj->AddComponent<ui::Text>();
        text->text = "authored";
        text->font = authoredFont;
        auto* local = obj->AddComponent<LocalText>();
        local->localStrings = std::move(entries);
        local->updateOnStart = updateOnStart;
        engine.EndCreationBatch();
        return {text, local};
    }
};

// The entries are walked in order and the first match ends the walk. English entries passed on the
// way serve as the fallback, a later one replacing an earlier one, so with two of them a French
// device shows "second" but an English device "first". A Chinese entry also matches Simplified and
// Traditional devices, while a Simplified entry does not match a Traditional one.
TEST_F(LocalTextTest, EntryChoiceByDeviceLanguage) {
    struct Case {
        const char* what;
        L device;
        std::vector<LocalString> entries;
        const char* expected;
    } cases[] = {
        {"one Chinese entry serves every Chinese",
         L::ChineseTraditional,
         {E(L::English, "Start"), E(L::Chinese, "开始")},
         "开始"},
        {"Chinese Simplified device",
         L::ChineseSimplified,
         {E(L::English, "Start"), E(L::Chinese, "开始")},
         "开始"},
        {"other languages fall back to the default",
         L::French,
         {E(L::English, "Start"), E(L::Chinese, "开始")},
         "Start"},
        {"an exact match wins", L::German, {E(L::German, "Los"), E(L::English, "Start")}, "Los"},
        {"an exact match after the default still wins",
         L::German,
         {E(L::English, "Start"), E(L::German, "Los")},
         "Los"},
        {"the last default entry is the fallback",
         L::French,
         {E(L::English, "first"), E(L::English, "second")},
         "second"},
        {"the first chosen entry ends the walk",
         L::English,
         {E(L::English, "first"), E(L::English, "second")},
         "first"},
        {"a Simplified-only entry is matched exactly",
         L::ChineseTraditional,
         {E(L::ChineseSimplified, "简体"), E(L::English, "Start")},
         "Start"},
        {"nothing to choose: the authored text stays",
         L::French,
         {E(L::German, "Los")},
         "authored"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto [text, local] = Make(c.device, c.entries);
        EXPECT_EQ(text->text, c.expected);
        // This holds even in the last case, where no entry was chosen.
        EXPECT_TRUE(local->isInit);
    }
}

TEST_F(LocalTextTest, FontComesWithTheEntryWhenItNamesOne) {
    auto [zhText, zh] = Make(L::Chinese, {E(L::English, "Start"), E(L::Chinese, "开始", cjkFont)});
    EXPECT_EQ(zhText->font, cjkFont);
    auto [enText, en] = Make(L::English, {E(L::English, "Start"), E(L::Chinese, "开始", cjkFont)});
    EXPECT_EQ(enText->font, authoredFont);
    // The chosen entry has no font, so none is recorded, and the font of the Chinese entry beside
    // it is not borrowed.
    EXPECT_EQ(en->targetFont, nullptr);
}

TEST_F(LocalTextTest, UpdateTextFillsThePlaceholders) {
    auto [text, local] = Make(L::English, {E(L::English, "LV.{0}/{1} ({0}) {2}")});
    local->UpdateText(5);
    EXPECT_EQ(text->text, "LV.5/{1} (5) {2}");
    // Filling starts again from the entry's text, not from what the widget shows; otherwise the 5
    // of the first call would remain. Placeholders without an argument, such as {2}, stay visible.
    local->UpdateText(3, 10);
    EXPECT_EQ(text->text, "LV.3/10 (3) {2}");
    local->UpdateText("a{1}", 0.3f, std::string("ms"));
    EXPECT_EQ(text->text, "LV.a{1}/0.3 (a{1}) ms") << "arguments are not filled again";
}

// With updateOnStart off, creation leaves both text and font as authored, yet the entry can still
// be found when UpdateText is called.
TEST_F(LocalTextTest, WithoutUpdateOnStartOnlyUpdateTextShowsTheEntry) {
    auto [text, local] = Make(L::English, {E(L::English, "x{0}", cjkFont)}, false);
    EXPECT_EQ(text->text, "authored");
    EXPECT_EQ(text->font, authoredFont);
    local->UpdateText(7);
    EXPECT_EQ(text->text, "x7");
}

// A French device finds neither a match nor an English fallback here, so there is no pattern to
// fill and the argument is dropped.
TEST_F(LocalTextTest, UpdateTextWithoutAnEntryLeavesTheWidget) {
    auto [text, local] = Make(L::French, {E(L::German, "Los {0}")});
    local->UpdateText(5);
    EXPECT_EQ(text->text, "authored");
}

}  // namespace
}  // namespace rg::game
