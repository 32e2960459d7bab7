#pragma once
// Measures every text of the loaded screens, hidden ones too, in the
// device's language: a one-line text must be no wider than its box and a
// wrapped one must lose no line (the first line always shows).
#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/text/LocalText.h"

namespace rg::game::test {

struct TextFitResult {
    int measured = 0;
    std::vector<std::string> misfits;  // "path \"text\": needs W x H, has W x H"
};

inline std::string ObjectPath(const GameObject& g) {
    std::string p = g.name();
    for (const Transform* t = g.transform().parent(); t; t = t->parent())
        p = t->gameObject().name() + "/" + p;
    return p;
}

inline TextFitResult MeasureTexts(Engine& engine) {
    // Hidden panels take their language when first shown; it is taken here
    // for them, as showing them would.
    for (LocalText* local : engine.FindObjectsOfType<LocalText>(true)) local->OnCreate();
    TextFitResult out;
    for (ui::Text* text : engine.FindObjectsOfType<ui::Text>(true)) {
        if (text->text.empty()) continue;
        auto* rt = text->gameObject().GetComponent<ui::RectTransform>();
        if (!rt) continue;
        const Vec2 box = rt->size();
        const Vec2 need = text->preferredSize();
        const bool tooWide =
            text->horizontalOverflow == ui::HorizontalWrapMode::Overflow && need.x > box.x + 1;
        const bool cut = text->verticalOverflow == ui::VerticalWrapMode::Truncate &&
                         text->generator().lines().size() > 1 && need.y > box.y + 1;
        if (tooWide || cut) {
            out.misfits.push_back(ObjectPath(text->gameObject()) + " \"" + text->text +
                                  "\": needs " + std::to_string(int(need.x)) + " x " +
                                  std::to_string(int(need.y)) + ", has " +
                                  std::to_string(int(box.x)) + " x " + std::to_string(int(box.y)));
        }
        ++out.measured;
    }
    return out;
}

// Where a one-line text's letters lie across the screen (pixels, left and
// right): its preferred width placed in its box by its alignment.
inline std::array<float, 2> DrawnSpan(ui::Text& text) {
    auto* rt = text.gameObject().GetComponent<ui::RectTransform>();
    const auto corners = rt->GetWorldCorners();
    const float left = corners[0].x, right = corners[2].x;
    const float width = text.preferredSize().x * (right - left) / std::max(rt->size().x, 1.0f);
    switch (int(text.alignment) % 3) {
        case 0:
            return {left, left + width};
        case 2:
            return {right - width, right};
        default:
            return {(left + right - width) / 2, (left + right + width) / 2};
    }
}

}  // namespace rg::game::test
