/*
 * Checks what an input field keeps of the text it is given, and when typed characters reach it. A
 * fixture builds one integer field with its label and placeholder; tests either set its text
 * directly or push characters into the shared input and run a frame before looking. A tap on the
 * field gives it focus, and a newline or a tap elsewhere takes it away.
 */
#include <gtest/gtest.h>

#include "UITestScene.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace rg::ui {
namespace {

using test::UITestScene;

struct FieldFixture {
    UITestScene s;
    InputField* field;
    Text* label;
    Text* hint;
    FieldFixture() {
        RectTransform* rt = s.Element("levelInput", {0, 0}, {400, 100});
        rt->gameObject().AddComponent<Image>();
        label = s.Element("Text", {0, 0}, {380, 90}, &rt->gameObject())
                    ->gameObject()
                    .AddComponent<Text>();
        hint = s.Element("Placeholder", {0, 0}, {380, 90}, &rt->gameObject())
                   ->gameObject()
                   .AddComponent<Text>();
        hint->text = "Level";
        field = rt->gameObject().AddComponent<InputField>();
        field->textComponent = label;
        field->placeholder = hint;
        field->contentType = ContentType::IntegerNumber;
    }
};

TEST(InputFieldContent, IntegerFieldsKeepDigitsAndALeadingMinus) {
    FieldFixture f;
    // In "--7" the first minus is kept and the second dropped; " 4 2 " loses its blanks.
    const std::pair<const char*, const char*> cases[] = {
        {"12", "12"},  {"12a3", "123"}, {"-5", "-5"}, {"5-", "5"},
        {"--7", "-7"}, {" 4 2 ", "42"}, {"", ""},     {"abc", ""},
    };
    for (auto [in, out] : cases) {
        f.field->SetText(in);
        EXPECT_EQ(f.field->text, out) << in;
        EXPECT_EQ(f.label->text, out) << in;
        // The placeholder follows the filtered text, so "abc" shows it just as "" does.
        EXPECT_EQ(f.hint->gameObject().activeSelf(), std::string(out).empty()) << in;
    }
    f.field->contentType = ContentType::Standard;
    f.field->characterLimit = 4;
    // The limit counts characters, not bytes: the two Chinese ones take six UTF-8 bytes, yet two
    // digits still fit.
    f.field->SetText("等级12345");
    EXPECT_EQ(f.field->text, "等级12");
}

TEST(InputFieldEditing, TypingGoesToTheSelectedFieldUntilReturn) {
    FieldFixture f;
    int ended = 0;
    f.field->onEndEdit.AddListener([&] { ++ended; });
    Input::PushText("9");  // not selected yet: ignored
    f.s.Frame();
    EXPECT_EQ(f.field->text, "");
    f.s.Tap({540, 960});
    EXPECT_TRUE(f.field->isFocused());
    Input::PushText("1x5");
    f.s.Frame();
    EXPECT_EQ(f.field->text, "15");
    // Handled in order: the backspace turns "15" into "1", the 7 makes "17", and the newline ends
    // the edit.
    Input::PushText("\b7\n");
    f.s.Frame();
    EXPECT_EQ(f.field->text, "17");
    EXPECT_FALSE(f.field->isFocused());
    f.s.Frame();
    EXPECT_EQ(ended, 1);
    // A press elsewhere also ends an edit.
    f.s.Tap({540, 960});
    EXPECT_TRUE(f.field->isFocused());
    f.s.Tap({10, 10});
    EXPECT_FALSE(f.field->isFocused());
    f.s.Frame();
    EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace rg::ui
