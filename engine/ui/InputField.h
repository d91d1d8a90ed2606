// A one-line text entry. A pointer press selects (focuses) it and puts the caret on the character
// boundary nearest the press (at the end when there is no text component); Shift+press extends
// the selection, dragging selects, a second press at the same spot soon after selects the word
// (the field takes its drags, so a scroll view behind it does not scroll from a drag on it).
// Tab from another field focuses it with all its text selected. While focused it edits at the
// caret with the frame's keyboard events from Input, in the order they came (EventSystem::Process
// hands them over):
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
// shows only while the text is empty and the field is not focused. While focused, the draw list
// puts the selection highlight behind the text component and the caret bar after it; the caret
// blinks on unscaled time, shown for the first half of each kBlinkPeriod counted from the last
// keystroke, move or press.
// Content types filter what can be typed or pasted: Standard (any printable text), Password (the
// same, masked), EmailAddress (letters, digits, one '@' and the address punctuation, no two dots
// in a row), IntegerNumber (digits and a leading '-'). characterLimit (0: none) counts
// characters, not bytes.
// Template fields: those of Selectable, "text", "characterLimit", "contentType",
// "textComponent", "placeholder", "selectionColor", "caretWidth".
#pragma once
#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/FreshOnCopy.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Input;
class Text;
class Graphic;
class TextLayout;
struct KeyboardEvent;
struct UIDrawCommand;

class InputField : public ComponentOf<InputField, Selectable> {
public:
    static constexpr const char* kTypeName = "InputField";
    enum class ContentType { Standard, Password, EmailAddress, IntegerNumber };
    static constexpr double kBlinkPeriod = 1.06;  // seconds of unscaled time
    // Two presses closer than this in time and distance make a double click.
    static constexpr double kDoubleClickSeconds = 0.5;
    static constexpr float kDoubleClickPixels = 4;

    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Color selectionColor{0.66f, 0.8f, 1, 0.75f};
    float caretWidth = 1;  // canvas units; never thinner than a pixel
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
    // The character boundary nearest a screen point, as the text component lays the text out on
    // the current screen; -1 without a text component.
    int PositionAt(Vector2 screenPoint) const;

    // Whether the blinking caret shows at `unscaledTime` (false when not focused).
    bool CaretVisibleAt(double unscaledTime) const;
    // The focused field whose text component is `graphic`, or nullptr.
    static InputField* EditingWith(const Graphic& graphic);
    // What the draw list adds around the text component drawn at `rect` (screen pixels,
    // `scale` pixels per unit): the selection behind it, the caret in front.
    void AppendSelection(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const;
    void AppendCaret(const Rect& rect, float scale, float groupAlpha, double unscaledTime,
                     std::vector<UIDrawCommand>& out) const;

    // Applies this frame's keyboard events in order.
    void ProcessKeyboard(const Input& input);

    bool HandlesDragEvents() const override { return true; }
    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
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
    void RestartBlink();
    void SelectWordAt(size_t characters);

    std::string text_;
    // Byte offsets into text_, always at character boundaries.
    size_t caret_ = 0, anchor_ = 0;
    // A copy is not focused.
    FreshOnCopy<bool> focused_;
    // The press placed the caret: the focus it gives keeps it there.
    FreshOnCopy<bool> pressPlaced_;
    double blinkStart_ = 0;
    double lastPressTime_ = -std::numeric_limits<double>::infinity();
    Vector2 lastPressPosition_;
};

}  // namespace engine
