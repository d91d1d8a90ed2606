/*
 * Edits one line of UTF-8 text from keyboard and pointer events, shows it through a separate Text
 * label and draws the caret and selection. The shared state is text_ with two byte offsets, caret_
 * and anchor_, which stay on character boundaries and enclose the selection; callers and the
 * layout code work in character counts instead. Typing, pasting, Set and Load all add text through
 * Insert, which filters it with Accepts. User edits then go through Changed, which refreshes the
 * label before raising the event. OnSelect starts editing and OnDeselect ends it; ProcessKeyboard
 * ignores input outside that span.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextCaret.h"
#include "engine/ui/UIPath.h"
#include "engine/ui/Utf8Decoder.h"

namespace engine {

namespace {
// Counts the characters that start before byte offset end; one that straddles end is counted in
// full. The loop depends on Next setting len to at least 1.
size_t CharCount(const std::string& s, size_t end = std::string::npos) {
    end = std::min(end, s.size());
    size_t n = 0;
    for (size_t i = 0, len = 0; i < end; i += len, ++n) Utf8Decoder::Next(s, i, len);
    return n;
}

// Byte offset of the character boundary `characters` in (clamped to the end).
size_t OffsetOf(const std::string& s, size_t characters) {
    // Walks whole characters, so in a string of a two-byte letter followed by "a", character 1 is
    // byte offset 2.
    size_t i = 0;
    for (size_t len = 0; i < s.size() && characters > 0; i += len, --characters) Utf8Decoder::Next(s, i, len);
    return i;
}

// The boundaries one character after and before `i` (which is a boundary). Stepping back goes by
// whole characters as Utf8Decoder reads them, so a malformed byte is one step like a letter.
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    size_t len = 0;
    Utf8Decoder::Next(s, i, len);
    return i + len;
}

// Scans from the start and keeps the last boundary before i, so the cost grows with i. At offset 0
// it returns 0.
size_t PreviousBoundary(const std::string& s, size_t i) {
    size_t previous = 0;
    for (size_t at = 0; at < i; at = NextBoundary(s, at)) previous = at;
    return previous;
}

double Now() { return World::HasCurrent() ? World::Current().time().unscaledTime() : 0; }

// Letters, digits and everything beyond ASCII make words; spaces and ASCII punctuation part them.
bool IsWordChar(char32_t c) {
    return c >= 0x80 || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

// Looked up again on each call. The result is null when the path is empty, finds nothing or leads
// to an object without a Text, so callers must check it.
Text* InputField::textComponent() const {
    Transform* t = textComponentPath.empty() ? nullptr : FindRelative(transform(), textComponentPath);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

Graphic* InputField::placeholder() const {
    Transform* t = placeholderPath.empty() ? nullptr : FindRelative(transform(), placeholderPath);
    return t ? t->gameObject()->GetComponent<Graphic>() : nullptr;
}

// One asterisk per character, not per byte, keeps positions in the label equal to character
// positions in text_, which the caret, selection and hit tests depend on.
std::string InputField::DisplayText() const {
    if (contentType != ContentType::Password) return text_;
    return std::string(CharCount(text_), '*');
}

int InputField::caretPosition() const { return static_cast<int>(CharCount(text_, caret_)); }
int InputField::selectionAnchor() const { return static_cast<int>(CharCount(text_, anchor_)); }

std::string InputField::selectedText() const {
    size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    return text_.substr(from, to - from);
}

// Takes a character count: negative values become 0 and values past the end stop at the end.
// Unless the selection is being extended, the anchor follows and the selection collapses.
void InputField::SetCaretPosition(int characters, bool extendSelection) {
    caret_ = OffsetOf(text_, static_cast<size_t>(std::max(characters, 0)));
    if (!extendSelection) anchor_ = caret_;
    RestartBlink();
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
    RestartBlink();
}

// Takes a character index, not a byte offset. In "hi there" index 2 is the space, so the probe
// steps back to the "i" and selects "hi", characters 0 to 2.
void InputField::SelectWordAt(size_t at) {
    std::vector<char32_t> chars = Utf8Decoder::Decode(text_);
    at = std::min(at, chars.size());
    // A press just past a word's last letter still means that word.
    size_t probe = at < chars.size() && IsWordChar(chars[at]) ? at : at > 0 ? at - 1 : at;
    // Happens only for empty text, where there is nothing to probe.
    if (probe >= chars.size()) return SetCaretPosition(static_cast<int>(at));
    // The run extends over neighbours of the same kind, so a double click among spaces or
    // punctuation selects that whole stretch.
    bool word = IsWordChar(chars[probe]);
    size_t from = probe, to = probe + 1;
    while (from > 0 && IsWordChar(chars[from - 1]) == word) --from;
    while (to < chars.size() && IsWordChar(chars[to]) == word) ++to;
    // Anchor at the start and caret at the end, so a later shift move extends from the word's
    // start.
    SetCaretPosition(static_cast<int>(from));
    SetCaretPosition(static_cast<int>(to), true);
}

// Lays the label out for the current screen size and returns the character position nearest the
// layout's answer for p, or -1 without a label, a rect or a world. Callers leave the caret alone
// on -1.
int InputField::PositionAt(Vector2 p) const {
    Text* label = textComponent();
    RectTransform* rt = label ? label->rectTransform() : nullptr;
    if (!rt || !World::HasCurrent()) return -1;
    Screen& s = World::Current().Subsystem<Screen>();
    Vector2 screen{static_cast<float>(s.width), static_cast<float>(s.height)};
    RectGeometry geometry = rt->Geometry(screen);
    TextLayout layout = label->Layout(geometry.ScreenRect(screen.y), geometry.scale.y);
    return static_cast<int>(TextCaret::PositionAt(layout, p));
}

void InputField::RestartBlink() { blinkStart_ = Now(); }

// Visible for the first half of each period counted from blinkStart_. Moves and edits restart the
// period, so the caret stays shown while the user is typing. A time before the start counts as 0.
bool InputField::CaretVisibleAt(double unscaledTime) const {
    if (!focused_) return false;
    double phase = std::fmod(std::max(0.0, unscaledTime - blinkStart_), kBlinkPeriod);
    return phase < kBlinkPeriod * 0.5;
}

// Searches the graphic's own object and then its ancestors for a focused, active field that uses
// exactly this Text as its label. A field elsewhere in the tree is not found.
InputField* InputField::EditingWith(const Graphic& graphic) {
    if (!dynamic_cast<const Text*>(&graphic)) return nullptr;
    for (GameObject* o = graphic.gameObject(); o; o = o->parentObject())
        for (auto* field : o->GetComponents<InputField>())
            if (field->focused_ && field->isActiveAndEnabled() && field->textComponent() == &graphic) return field;
    return nullptr;
}

void InputField::AppendSelection(const Rect& rect, float scale, float groupAlpha, std::vector<UIDrawCommand>& out) const {
    Text* label = textComponent();
    if (!label || !hasSelection()) return;
    TextLayout layout = label->Layout(rect, scale);
    Color c = selectionColor;
    c.a *= groupAlpha;
    for (Rect r : TextCaret::SelectionRects(layout, static_cast<size_t>(selectionStart()), static_cast<size_t>(selectionEnd()))) {
        // On the pixels the painter puts the glyphs on.
        float left = std::round(r.x), right = std::round(r.x + r.width);
        UIDrawCommand cmd;
        // The width comes from the two rounded edges, so neighbouring rectangles still meet: 10.4
        // to 20.6 becomes 10 to 21, 11 wide.
        cmd.rect = {left, std::round(r.y), right - left, r.height};
        cmd.color = c;
        out.push_back(std::move(cmd));
    }
}

void InputField::AppendCaret(const Rect& rect, float scale, float groupAlpha, double unscaledTime,
                             std::vector<UIDrawCommand>& out) const {
    Text* label = textComponent();
    if (!label || !CaretVisibleAt(unscaledTime)) return;
    TextLayout layout = label->Layout(rect, scale);
    // A thin caret at a small scale would round to 0 and vanish, so it is kept at one pixel or
    // more.
    float width = std::max(1.0f, std::round(caretWidth * scale));
    Rect r = TextCaret::CaretRect(layout, static_cast<size_t>(caretPosition()), width);
    UIDrawCommand cmd;
    cmd.rect = {std::round(r.x), std::round(r.y), r.width, r.height};
    cmd.color = label->DrawColor(groupAlpha);
    out.push_back(std::move(cmd));
}

void InputField::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (!IsInteractable()) return;
    int at = PositionAt(e.position);
    if (at < 0) return;
    bool shift = World::HasCurrent() && World::Current().Subsystem<Input>().shiftHeld();
    double now = Now();
    // The second press must be near the first in both time and place. A shift press never counts,
    // because it extends the selection instead.
    bool twice = !shift && now - lastPressTime_ < kDoubleClickSeconds &&
                 (e.position - lastPressPosition_).Magnitude() < kDoubleClickPixels;
    // A third press starts over rather than reselecting the word.
    lastPressTime_ = twice ? -std::numeric_limits<double>::infinity() : now;
    lastPressPosition_ = e.position;
    if (twice) SelectWordAt(static_cast<size_t>(at));
    else SetCaretPosition(at, shift);
    // Tells OnSelect that this press has already set the caret, so gaining focus from it doesn't
    // move the caret to the end.
    pressPlaced_ = true;
}

void InputField::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    pressPlaced_ = false;
}

// Only the caret moves; the anchor stays where the press put it, so the selection grows or shrinks
// from there.
void InputField::OnDrag(const PointerEventData& e) {
    if (!focused_ || !IsInteractable()) return;
    int at = PositionAt(e.position);
    if (at >= 0) SetCaretPosition(at, true);
}

// The rules look at both sides of the insertion point: text may go in anywhere, not only at the end.
bool InputField::Accepts(const std::string& before, const std::string& after, char32_t c) const {
    // Line breaks and control characters never enter a one-line field.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        // A minus may only stand first, and nothing may go in front of it. In "-5" a 3 typed at
        // the start is refused, while after the minus it gives "-35".
        case ContentType::IntegerNumber: {
            bool minusAfter = !after.empty() && after.front() == '-';
            if (IsDigit(c)) return !(before.empty() && minusAfter);
            return c == '-' && before.empty() && !minusAfter;
        }
        case ContentType::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return before.find('@') == std::string::npos && after.find('@') == std::string::npos;
            // A dot may not come first or touch another dot on either side.
            if (c == '.') return !before.empty() && before.back() != '.' && (after.empty() || after.front() != '.');
            static constexpr std::string_view kPunctuation = "!#$%&'*+-/=?^_`{|}~";
            // The range check must come before the cast: narrowing U+0121 to a char would give
            // 0x21, which is "!" and would pass.
            return c < 0x80 && kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
        }
    }
    return false;
}

// Replaces the selection with the characters that are accepted and returns whether there were any.
// If none were, the text and selection stay as they were. The caller refreshes the label and
// raises events.
bool InputField::Insert(const std::string& text) {
    size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    std::string before = text_.substr(0, from);
    const std::string after = text_.substr(to);
    // Selected characters don't count, as they are about to go. With a limit of 5 and "ell"
    // selected in "hello", pasting "abcd" starts at 2 and ends as "habco".
    size_t count = CharCount(before) + CharCount(after);
    size_t kept = before.size();
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t c = Utf8Decoder::Next(text, i, len);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        // Refused characters are skipped and the rest go on, so pasting "1a2" into an empty
        // integer field gives "12". Each one is judged against those already accepted.
        if (!Accepts(before, after, c)) continue;
        before.append(text, i, len);
        ++count;
    }
    if (before.size() == kept) return false;
    caret_ = anchor_ = before.size();
    text_ = before + after;
    return true;
}

void InputField::EraseSelection() {
    size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    text_.erase(from, to - from);
    caret_ = anchor_ = from;
}

// Text set from code passes the same filter and limit as typing. When the result equals the old
// text no event is raised, though the caret has still moved to the end.
void InputField::Set(const std::string& text, bool notify) {
    std::string old = text_;
    text_.clear();
    caret_ = anchor_ = 0;
    Insert(text);
    if (text_ == old) return;
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

// The event comes last because a handler may destroy the field; callers touch no members
// afterwards.
void InputField::Changed() {
    UpdateLabel();
    onValueChanged.Raise(text_);
}

void InputField::UpdateLabel() const {
    if (Text* label = textComponent()) {
        // Typed angle brackets are text, not tags.
        label->richText = false;
        label->SetText(DisplayText());
    }
    // The hint depends on both text and focus, so a change to either must be followed by a call
    // here.
    if (Graphic* hint = placeholder()) hint->SetEnabled(text_.empty() && !focused_);
}

// Returns false when the field should receive no more of the current events, as after Tab and
// Return.
bool InputField::Key(const KeyboardEvent& e, const Input& input) {
    bool shift = e.shift, command = e.control;
    auto moveTo = [&](size_t to) {
        caret_ = to;
        if (!shift) anchor_ = caret_;
    };
    switch (e.key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
            // With nothing selected, the caret steps one character away from the anchor, which
            // selects that character for the shared erase below. At either end of the text it
            // can't move, so nothing changes.
            if (!hasSelection()) {
                if (e.key == KeyCode::Backspace) caret_ = PreviousBoundary(text_, caret_);
                else caret_ = NextBoundary(text_, caret_);
            }
            if (!hasSelection()) return true;
            EraseSelection();
            Changed();
            return true;
        case KeyCode::Left:
            // Without shift, an arrow collapses the selection to its edge instead of stepping:
            // with characters 2 to 5 selected, Left goes to 2 and Right to 5.
            if (hasSelection() && !shift) moveTo(std::min(caret_, anchor_));
            else moveTo(PreviousBoundary(text_, caret_));
            return true;
        case KeyCode::Right:
            if (hasSelection() && !shift) moveTo(std::max(caret_, anchor_));
            else moveTo(NextBoundary(text_, caret_));
            return true;
        case KeyCode::Home: moveTo(0); return true;
        case KeyCode::End: moveTo(text_.size()); return true;
        case KeyCode::A:
            if (command) SelectAll();
            return true;
        case KeyCode::C:
        case KeyCode::X:
            // A password does not leave its field.
            if (!command || !hasSelection() || contentType == ContentType::Password) return true;
            input.clipboard().SetText(selectedText());
            if (e.key == KeyCode::X) {
                EraseSelection();
                Changed();
            }
            return true;
        case KeyCode::V:
            if (command && Insert(input.clipboard().GetText())) Changed();
            return true;
        case KeyCode::Tab:
            if (World::HasCurrent()) World::Current().Subsystem<EventSystem>().MoveFocus(gameObject(), shift);
            return false;
        case KeyCode::Return: {
            if (e.type == KeyboardEvent::Type::Repeat) return true;
            // Taken before focus is dropped, because onSubmit belongs to the field and may be gone
            // by the time it would be raised.
            Ref<GameObject> alive(gameObject());
            if (World::HasCurrent() && World::Current().Subsystem<EventSystem>().selected() == gameObject())
                World::Current().Subsystem<EventSystem>().SetSelected(nullptr);
            else OnDeselect();
            // An end-edit handler may have destroyed the field.
            if (alive) onSubmit.Raise(text_);
            return false;
        }
        default: return true;
    }
}

void InputField::ProcessKeyboard(const Input& input) {
    if (!focused_ || !IsInteractable()) return;
    // Handlers of this field's events may feed input or destroy the field.
    std::vector<KeyboardEvent> events = input.keyboardEvents();
    Ref<GameObject> alive(gameObject());
    for (const KeyboardEvent& e : events) {
        // The order matters: focused_ may only be read while the field exists. Both are tested
        // before each event, since the previous one may have ended editing.
        if (!alive || !focused_) return;
        if (e.type != KeyboardEvent::Type::Up) RestartBlink();
        // Typed characters arrive as Text events and commands as key events, which is why Key
        // ignores a plain A, C, X or V.
        if (e.type == KeyboardEvent::Type::Text) {
            if (Insert(e.text)) Changed();
        } else if (e.type != KeyboardEvent::Type::Up && !Key(e, input)) {
            return;
        }
    }
}

void InputField::OnSelect() {
    if (!IsInteractable()) return;
    focused_ = true;
    // Focus gained by a press that is still down keeps the caret that press placed; any other
    // focus puts it at the end.
    if (!(pressPlaced_ && isPointerDown())) caret_ = anchor_ = text_.size();
    pressPlaced_ = false;
    RestartBlink();
    UpdateLabel();
}

void InputField::OnDeselect() {
    // Makes onEndEdit fire once per editing session, even if deselection is reported again.
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    UpdateLabel();
    onEndEdit.Raise(text_);
}

// Load stores the text without touching the label, so the label and hint are brought up to date
// here.
void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::Load(const JsonReader& r) {
    LoadSelectableFields(r);
    r.Read("characterLimit", characterLimit);
    if (characterLimit < 0) r.Fail("characterLimit", "must not be negative");
    static constexpr EnumName<ContentType> kTypes[] = {{"Standard", ContentType::Standard},
                                                       {"Password", ContentType::Password},
                                                       {"EmailAddress", ContentType::EmailAddress},
                                                       {"IntegerNumber", ContentType::IntegerNumber}};
    ReadEnum(r, "contentType", contentType, kTypes);
    r.Read("textComponent", textComponentPath);
    r.Read("placeholder", placeholderPath);
    r.Read("selectionColor", selectionColor);
    r.Read("caretWidth", caretWidth);
    if (caretWidth <= 0) r.Fail("caretWidth", "must be positive");
    std::string initial;
    r.Read("text", initial);
    text_.clear();
    caret_ = anchor_ = 0;
    // Comes after the limit and content type are read, because Insert filters by them: "12ab" in
    // an IntegerNumber field loads as "12". No event is raised.
    Insert(initial);
}

}  // namespace engine
