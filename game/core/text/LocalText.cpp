/*
 * Resolves a widget's localised template once and then formats it on demand. Init caches the
 * chosen entry's text and font in the component; Fill substitutes into that cached template, so
 * repeated updates start from the template and not from the last result. OnCreate and Fill both
 * check isInit, so whichever runs first does the setup.
 */
#include "game/core/text/LocalText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace rg::game {

void LocalText::OnCreate() {
    if (!isInit) Init();
}

const LocalString* LocalText::ChooseEntry(SystemLanguage language) const {
    const LocalString* fallback = nullptr;
    for (const LocalString& entry : localStrings) {
        const bool chosen = entry.language == SystemLanguage::Chinese
                                ? DeviceLanguage::IsChinese(language)
                                : entry.language == language;
        if (chosen) return &entry;
        if (entry.language == defaultLanguage) fallback = &entry;
    }
    return fallback;
}

void LocalText::Init() {
    localText = GetComponent<ui::Text>();
    if (const LocalString* entry = ChooseEntry(DeviceLanguage::Current())) {
        targetText = entry->text;
        targetFont = entry->font;
        hasTarget_ = true;
    }
    if (updateOnStart && hasTarget_) {
        if (ui::Text* t = localText.get()) {
            t->SetText(targetText);
            if (targetFont) t->SetFont(targetFont);
        }
    }
    isInit = true;
}

void LocalText::Fill(const std::vector<std::string>& args) {
    if (!isInit) Init();
    if (!hasTarget_) return;
    ui::Text* t = localText.get();
    if (!t) return;
    // One pass over the template, so that an argument containing "{1}" is
    // not filled again.
    std::string out;
    const std::string& in = targetText;
    for (size_t at = 0; at < in.size();) {
        // A placeholder is one digit between braces for which an argument exists. With two
        // arguments, "{1}" is replaced while "{2}" is copied through character by character.
        if (in[at] == '{' && at + 2 < in.size() && in[at + 2] == '}' && in[at + 1] >= '0' &&
            size_t(in[at + 1] - '0') < args.size()) {
            out += args[size_t(in[at + 1] - '0')];
            at += 3;
        } else {
            out += in[at++];
        }
    }
    t->SetText(std::move(out));
}

}  // namespace rg::game
