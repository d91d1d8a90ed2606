#include "engine/ui/InputField.h"

#include "engine/core/World.h"
#include "engine/platform/Input.h"
#include "engine/ui/EnumField.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIPath.h"

namespace engine {

namespace {
// One UTF-8 character starting at `i`: its code point and its length (1 for a malformed byte).
char32_t NextChar(const std::string& s, size_t i, size_t& length) {
    auto b = static_cast<unsigned char>(s[i]);
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    length = 1;
    if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) return 0xFFFD;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (int k = 1; k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        if ((c >> 6) != 2) return 0xFFFD;
        cp = (cp << 6) | (c & 0x3F);
    }
    length = static_cast<size_t>(extra) + 1;
    return cp;
}

size_t CharCount(const std::string& s, size_t end = std::string::npos) {
    end = std::min(end, s.size());
    size_t n = 0;
    for (size_t i = 0, len = 0; i < end; i += len, ++n) NextChar(s, i, len);
    return n;
}

// Byte offset of the character boundary `characters` in (clamped to the end).
size_t OffsetOf(const std::string& s, size_t characters) {
    size_t i = 0;
    for (size_t len = 0; i < s.size() && characters > 0; i += len, --characters) NextChar(s, i, len);
    return i;
}

// The boundaries one character after and before `i` (which is a boundary). Stepping back goes by
// whole characters as NextChar reads them, so a malformed byte is one step like a letter.
size_t NextBoundary(const std::string& s, size_t i) {
    if (i >= s.size()) return s.size();
    size_t len = 0;
    NextChar(s, i, len);
    return i + len;
}

size_t PreviousBoundary(const std::string& s, size_t i) {
    size_t previous = 0;
    for (size_t at = 0; at < i; at = NextBoundary(s, at)) previous = at;
    return previous;
}

bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAsciiLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
}  // namespace

Text* InputField::textComponent() const {
    Transform* t = textComponentPath.empty() ? nullptr : FindRelative(transform(), textComponentPath);
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

Graphic* InputField::placeholder() const {
    Transform* t = placeholderPath.empty() ? nullptr : FindRelative(transform(), placeholderPath);
    return t ? t->gameObject()->GetComponent<Graphic>() : nullptr;
}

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

void InputField::SetCaretPosition(int characters, bool extendSelection) {
    caret_ = OffsetOf(text_, static_cast<size_t>(std::max(characters, 0)));
    if (!extendSelection) anchor_ = caret_;
}

void InputField::SelectAll() {
    anchor_ = 0;
    caret_ = text_.size();
}

// The rules look at both sides of the insertion point: text may go in anywhere, not only at the end.
bool InputField::Accepts(const std::string& before, const std::string& after, char32_t c) const {
    // Line breaks and control characters never enter a one-line field.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::IntegerNumber: {
            bool minusAfter = !after.empty() && after.front() == '-';
            if (IsDigit(c)) return !(before.empty() && minusAfter);
            return c == '-' && before.empty() && !minusAfter;
        }
        case ContentType::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return before.find('@') == std::string::npos && after.find('@') == std::string::npos;
            if (c == '.') return !before.empty() && before.back() != '.' && (after.empty() || after.front() != '.');
            static constexpr std::string_view kPunctuation = "!#$%&'*+-/=?^_`{|}~";
            return c < 0x80 && kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
        }
    }
    return false;
}

bool InputField::Insert(const std::string& text) {
    size_t from = std::min(caret_, anchor_), to = std::max(caret_, anchor_);
    std::string before = text_.substr(0, from);
    const std::string after = text_.substr(to);
    size_t count = CharCount(before) + CharCount(after);
    size_t kept = before.size();
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t c = NextChar(text, i, len);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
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

void InputField::Set(const std::string& text, bool notify) {
    std::string old = text_;
    text_.clear();
    caret_ = anchor_ = 0;
    Insert(text);
    if (text_ == old) return;
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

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
    if (Graphic* hint = placeholder()) hint->SetEnabled(text_.empty());
}

bool InputField::Key(const KeyboardEvent& e, const Input& input) {
    bool shift = e.shift, command = e.control;
    auto moveTo = [&](size_t to) {
        caret_ = to;
        if (!shift) anchor_ = caret_;
    };
    switch (e.key) {
        case KeyCode::Backspace:
        case KeyCode::Delete:
            if (!hasSelection()) {
                if (e.key == KeyCode::Backspace) caret_ = PreviousBoundary(text_, caret_);
                else caret_ = NextBoundary(text_, caret_);
            }
            if (!hasSelection()) return true;
            EraseSelection();
            Changed();
            return true;
        case KeyCode::Left:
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
        if (!alive || !focused_) return;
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
    caret_ = anchor_ = text_.size();
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
    anchor_ = caret_;
    onEndEdit.Raise(text_);
}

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
    std::string initial;
    r.Read("text", initial);
    text_.clear();
    caret_ = anchor_ = 0;
    Insert(initial);
}

}  // namespace engine
