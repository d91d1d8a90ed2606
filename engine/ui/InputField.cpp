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

size_t CharCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0, len = 0; i < s.size(); i += len, ++n) NextChar(s, i, len);
    return n;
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

bool InputField::Accepts(const std::string& current, char32_t c) const {
    // Line breaks and control characters never enter a one-line field.
    if (c < 0x20 || c == 0x7F) return false;
    switch (contentType) {
        case ContentType::Standard:
        case ContentType::Password: return true;
        case ContentType::IntegerNumber: return IsDigit(c) || (c == '-' && current.empty());
        case ContentType::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return true;
            if (c == '@') return current.find('@') == std::string::npos;
            if (c == '.') return !current.empty() && current.back() != '.';
            static constexpr std::string_view kPunctuation = "!#$%&'*+-/=?^_`{|}~";
            return c < 0x80 && kPunctuation.find(static_cast<char>(c)) != std::string_view::npos;
        }
    }
    return false;
}

std::string InputField::Append(std::string base, const std::string& text) const {
    size_t count = CharCount(base);
    for (size_t i = 0, len = 0; i < text.size(); i += len) {
        char32_t c = NextChar(text, i, len);
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(base, c)) continue;
        base.append(text, i, len);
        ++count;
    }
    return base;
}

void InputField::Set(const std::string& text, bool notify) {
    std::string filtered = Append("", text);
    if (filtered == text_) return;
    text_ = std::move(filtered);
    UpdateLabel();
    if (notify) onValueChanged.Raise(text_);
}

void InputField::UpdateLabel() const {
    if (Text* label = textComponent()) {
        // Typed angle brackets are text, not tags.
        label->richText = false;
        label->SetText(DisplayText());
    }
    if (Graphic* hint = placeholder()) hint->SetEnabled(text_.empty());
}

void InputField::ProcessKeyboard(const Input& input) {
    if (!focused_ || !IsInteractable()) return;
    std::string next = text_;
    if (!input.inputString().empty()) next = Append(next, input.inputString());
    if (input.GetKeyDown(KeyCode::Backspace) && !next.empty()) {
        // Step back over continuation bytes to remove one whole character.
        size_t at = next.size() - 1;
        while (at > 0 && (static_cast<unsigned char>(next[at]) >> 6) == 2) --at;
        next.erase(at);
    }
    if (next != text_) {
        text_ = next;
        UpdateLabel();
        onValueChanged.Raise(text_);
    }
    if (input.GetKeyDown(KeyCode::Return) && World::HasCurrent()) {
        EventSystem& events = World::Current().Subsystem<EventSystem>();
        if (events.selected() == gameObject()) events.SetSelected(nullptr);
        else OnDeselect();
    }
}

void InputField::OnSelect() {
    if (IsInteractable()) focused_ = true;
}

void InputField::OnDeselect() {
    if (!focused_) return;
    focused_ = false;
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
    text_ = Append("", initial);
}

}  // namespace engine
