// A one-line text entry. A pointer press selects (focuses) it, with the caret at the end; Tab from
// another field focuses it with all its text selected. While focused it edits at the caret with
// the frame's keyboard events from Input, in the order they came (EventSystem::Process hands them
// over):
//   typed text          inserted at the caret, replacing the selection
//   Backspace / Delete  remove the selection, or the character before / after the caret
//   Left / Right        move the caret a character (a selection collapses to its near end);
//   Home / End          to the start / end; with Shift these extend the selection instead
//   Ctrl+A              selects everything
//   Ctrl+C / X / V      copy / cut the selection, paste at the caret, through Input::clipboard()
//                       (a Password field copies and cuts nothing)
//   Tab / Shift+Tab     focus the next / previous field of the canvas (EventSystem::MoveFocus)
//   Return              ends the edit (onEndEdit), then raises onSubmit(text)
// Leaving the field (Return, Tab, or a press elsewhere) raises onEndEdit(text). Every change
// raises onValueChanged(text); SetTextWithoutNotify does not. The caret and selection count
// characters (code points), never bytes, so they step over a Cyrillic letter in one move; the
// painter draws them over DisplayText, which has the same number of characters.
// The "textComponent" shows the text ('*' per character for Password); the "placeholder" graphic
// shows only while the text is empty.
// Content types filter what can be typed or pasted: Standard (any printable text), Password (the
// same, masked), EmailAddress (letters, digits, one '@' and the address punctuation, no two dots
// in a row), IntegerNumber (digits and a leading '-'). characterLimit (0: none) counts
// characters, not bytes.
// Template fields: those of Selectable, "text", "characterLimit", "contentType",
// "textComponent", "placeholder".
#pragma once
#include <algorithm>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class Text;
class Graphic;
struct KeyboardEvent;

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
    // Return in the focused field: the form this field belongs to submits on it.
    Event<std::string> onSubmit;

    const std::string& text() const { return text_; }
    // Filtered by the content type and cut to the character limit; the caret goes to the end.
    void SetText(const std::string& text) { Set(text, true); }
    void SetTextWithoutNotify(const std::string& text) { Set(text, false); }
    bool isFocused() const { return focused_; }
    Text* textComponent() const;
    Graphic* placeholder() const;
    // What the text component shows for the current text.
    std::string DisplayText() const;

    // The caret, in characters from the start: 0 before the first, length after the last.
    int caretPosition() const;
    // Where the selection started; the selection runs between it and the caret.
    int selectionAnchor() const;
    int selectionStart() const { return std::min(caretPosition(), selectionAnchor()); }
    int selectionEnd() const { return std::max(caretPosition(), selectionAnchor()); }
    bool hasSelection() const { return caret_ != anchor_; }
    std::string selectedText() const;
    // Places the caret (clamped to the text); with `extendSelection` the anchor stays.
    void SetCaretPosition(int characters, bool extendSelection = false);
    void SelectAll();

    // Applies this frame's keyboard events in order.
    void ProcessKeyboard(const Input& input);

    void OnSelect() override;
    void OnDeselect() override;
    void OnEnable() override;
    void Load(const JsonReader& reader) override;

private:
    void Set(const std::string& text, bool notify);
    // Replaces the selection with `text`, filtered character by character, within the limit.
    // False when nothing of it could go in (the text and selection are then untouched).
    bool Insert(const std::string& text);
    void EraseSelection();
    bool Accepts(const std::string& before, const std::string& after, char32_t c) const;
    // A key of the frame; false when the field gave up the focus and the rest of the frame is not its.
    bool Key(const KeyboardEvent& event, const Input& input);
    void Changed();
    void UpdateLabel() const;

    std::string text_;
    // Byte offsets into text_, always at character boundaries.
    size_t caret_ = 0, anchor_ = 0;
    // A copy is not focused.
    FreshOnCopy<bool> focused_;
};

}  // namespace engine
