#include "game/UI/TextLocalizer.h"

#include <algorithm>
#include <cctype>

#include "game/UI/Components/LocalizedText.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8Decoder.h"

namespace Quillmoor::Lanefall {

namespace {
// Numbers, signs and symbols such as "0", "+", "--:--", "▲" need no translation: only the letters
// of the Latin, Greek and Cyrillic alphabets make a text a label.
bool HasLetter(const std::string& text) {
    for (char32_t c : engine::Utf8Decoder::Decode(text)) {
        if (c < 0x80 ? std::isalpha(static_cast<int>(c)) != 0 : (c >= 0xC0 && c <= 0x24F) || (c >= 0x370 && c <= 0x52F)) return true;
    }
    return false;
}
}  // namespace

bool TextLocalizer::Qualifies(const engine::Text& text, bool inputText) {
    return text.translatable && text.richText && !inputText;
}

void TextLocalizer::Each(engine::GameObject& root, const std::function<void(engine::Text&, const std::string&)>& visit) {
    std::vector<const engine::Text*> inputTexts;
    for (engine::InputField* field : root.GetComponentsInChildren<engine::InputField>(true))
        if (engine::Text* shown = field->textComponent()) inputTexts.push_back(shown);
    for (engine::Text* text : root.GetComponentsInChildren<engine::Text>(true)) {
        const bool inputText = std::find(inputTexts.begin(), inputTexts.end(), text) != inputTexts.end();
        if (!Qualifies(*text, inputText)) continue;
        auto* localized = text->gameObject()->GetComponent<LocalizedText>();
        visit(*text, localized ? localized->key : HasLetter(text->text()) ? text->text() : std::string());
    }
}

void TextLocalizer::Localize(engine::GameObject& root, const Translate& translate) {
    Each(root, [&](engine::Text& text, const std::string& key) {
        auto* localized = text.gameObject()->GetComponent<LocalizedText>();
        if (!localized) {
            // A label without words when first seen (empty, a number) is filled by its screen with
            // data: it keeps no key and is never translated, whatever it shows later.
            localized = text.gameObject()->AddComponent<LocalizedText>();
            localized->key = key;
            localized->shown = text.text();
        }
        // Set from code since it was last translated: the screen owns it now.
        if (localized->key.empty() || text.text() != localized->shown) return;
        localized->shown = translate(localized->key);
        if (text.text() != localized->shown) text.SetText(localized->shown);
    });
}

std::vector<std::string> TextLocalizer::Keys(engine::GameObject& root) {
    std::vector<std::string> keys;
    Each(root, [&](engine::Text&, const std::string& key) {
        if (!key.empty()) keys.push_back(key);
    });
    return keys;
}

}  // namespace Quillmoor::Lanefall
