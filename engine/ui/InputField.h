#pragma once
// A single-line text entry. A click selects it for editing; while it is
// selected, typed text (Input::textInput) is appended, "\b" deletes the last
// character and "\n" ends the edit, as does pressing elsewhere. The content
// type filters what may be typed: an integer field takes digits and a
// leading minus sign. The text shows in `textComponent`, the placeholder
// while it is empty.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace rg::ui {

class Graphic;
class Text;

enum class ContentType { Standard = 0, IntegerNumber = 2 };

class InputField : public Selectable, public IPointerClickHandler {
  public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // 0: no limit
    std::string text;
    UIEvent onValueChanged;
    UIEvent onEndEdit;

    // Sets the text through the content type's filter.
    void SetText(const std::string& value);
    bool isFocused() const;

    void OnPointerClick(PointerEventData& data) override;
    void OnCreate() override;
    void Update() override;

    // The part of `value` that the content type allows, within the limit.
    std::string Filter(const std::string& value) const;

  protected:
    bool IsSelected() const override { return isFocused(); }

  private:
    void Refresh();
    void Append(const std::string& typed);
    bool wasFocused_ = false;
};

}  // namespace rg::ui
