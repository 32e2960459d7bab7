/*
 * Holds the edited string in `text` and mirrors it to the text component and placeholder through
 * Refresh. Typed input goes from Update to Append, then through SetText and Filter, so it obeys
 * the same rules as scripted text. Focus is not stored here but read from the event system's
 * selection; Update compares it with the previous frame's to report the end of an edit.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace rg::ui {

namespace {
// Byte length of the last UTF-8 character of `s`.
size_t LastCharLength(const std::string& s) {
    size_t n = 1;
    while (n < s.size() && (uint8_t(s[s.size() - n]) & 0xC0) == 0x80) ++n;
    // Gives 0 for an empty string.
    return std::min(n, s.size());
}
size_t CharCount(const std::string& s) {
    size_t n = 0;
    // Continuation bytes are skipped, so a two-byte letter counts once.
    for (char c : s) n += (uint8_t(c) & 0xC0) != 0x80;
    return n;
}
}  // namespace

void InputField::OnCreate() {
    Selectable::OnCreate();
    // Authored text is filtered without raising onValueChanged.
    text = Filter(text);
    Refresh();
}

std::string InputField::Filter(const std::string& value) const {
    std::string out;
    for (size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\n' || c == '\r' || c == '\b') continue;  // single line
        if (contentType == ContentType::IntegerNumber) {
            const bool digit = c >= '0' && c <= '9';
            // Only the first kept character may be a minus: "5-3" becomes "53", while "a-5"
            // becomes "-5".
            const bool sign = c == '-' && out.empty();
            if (!digit && !sign) continue;
        }
        // The limit is tested only where a new character begins, so a multi-byte character that
        // was let in keeps all its bytes.
        if (characterLimit > 0 && CharCount(out) >= size_t(characterLimit) &&
            (uint8_t(c) & 0xC0) != 0x80) {
            break;
        }
        out += c;
    }
    return out;
}

void InputField::SetText(const std::string& value) {
    const std::string filtered = Filter(value);
    if (filtered == text) {
        Refresh();
        return;
    }
    text = filtered;
    Refresh();
    onValueChanged.Invoke();
}

bool InputField::isFocused() const {
    EventSystem* es = EventSystem::current();
    return es && es->currentSelectedGameObject() == &gameObject();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!IsInteractable()) return;
    if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
}

void InputField::Append(const std::string& typed) {
    std::string next = text;
    bool ended = false;
    for (size_t i = 0; i < typed.size(); ++i) {
        const char c = typed[i];
        if (c == '\b') {
            if (!next.empty()) next.erase(next.size() - LastCharLength(next));
        } else if (c == '\n' || c == '\r') {
            ended = true;
            break;
        } else {
            next += c;
        }
    }
    // One call for the whole batch, so "3\b4" typed after "12" gives "124" and at most one change
    // event.
    SetText(next);
    if (ended) {
        // Deselecting comes after SetText, so listeners see the final value before the edit ends.
        if (EventSystem* es = EventSystem::current()) es->SetSelectedGameObject(nullptr);
    }
}

void InputField::Update() {
    Selectable::Update();
    const bool focused = isFocused() && IsInteractable();
    if (focused && !Input::textInput().empty()) Append(Input::textInput());
    // Read again because Append may have dropped the selection.
    const bool nowFocused = isFocused();
    if (wasFocused_ && !nowFocused) onEndEdit.Invoke();
    wasFocused_ = nowFocused;
    // Authored or scripted writes to `text` show up too.
    if (Text* t = textComponent.get(); t && t->text != text) {
        // This path corrects the value without raising onValueChanged.
        text = Filter(text);
        Refresh();
    }
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) t->text = text;
    if (Graphic* p = placeholder.get()) p->gameObject().SetActive(text.empty());
}

}  // namespace rg::ui
