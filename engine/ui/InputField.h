// A one-line text entry. A pointer press selects (focuses) it; while focused it takes the frame's
// typed text from Input (EventSystem::Process hands it over), Backspace removes the last
// character and Return ends the edit. Leaving the field (Return, or a press elsewhere) raises
// onEndEdit(text). Every change raises onValueChanged(text); SetTextWithoutNotify does not.
// The "textComponent" shows the text ('*' per character for Password); the "placeholder" graphic
// shows only while the text is empty.
// Content types filter what can be typed: Standard (any printable text), Password (the same,
// masked), EmailAddress (letters, digits, one '@' and the address punctuation), IntegerNumber
// (digits and a leading '-'). characterLimit (0: none) counts characters, not bytes.
// Template fields: those of Selectable, "text", "characterLimit", "contentType",
// "textComponent", "placeholder".
#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class Text;
class Graphic;

class InputField : public ComponentOf<InputField, Selectable> {
public:
    static constexpr const char* kTypeName = "InputField";
    enum class ContentType { Standard, Password, EmailAddress, IntegerNumber };

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    std::string textComponentPath;
    std::string placeholderPath;
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and cut to the character limit.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool isFocused() const { return focused_; }
    Text* textComponent() const;
    Graphic* placeholder() const;
    // What the text component shows for the current text.
    std::string DisplayText() const;
    // Applies this frame's typing: text, then Backspace, then Return.
    void ProcessKeyboard(const Input& input);

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void Load(const JsonReader& reader) override;

private:
    void Set(const std::string& text, bool notify);
    // `text` filtered character by character, appended to `base`, within the limit.
    std::string Append(std::string base, const std::string& text) const;
    bool Accepts(const std::string& current, char32_t c) const;
    void UpdateLabel() const;

    std::string text_;
    // A copy is not focused.
    FreshOnCopy<bool> focused_;
};

}  // namespace engine
