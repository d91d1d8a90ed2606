// The localization step of the screens: every label of a screen shows the translation of its
// template text, and shows it again in a new language. A label qualifies when it has a letter and
// is not data: texts marked "translatable": false, texts without rich text (by the UI's convention
// those show what users wrote), what an input field holds, and texts without a letter when first
// seen (empty ones a screen fills with names or figures) are never translated. Labels that a
// screen has set from code since are left alone: the screen sets them again itself.
#pragma once
#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace Quillmoor::Lanefall {

class TextLocalizer {
public:
    using Translate = std::function<std::string(const std::string&)>;

    // Translates every qualifying label below `root`, inactive ones included.
    static void Localize(engine::GameObject& root, const Translate& translate);
    // The template texts of the qualifying labels below `root`, in tree order.
    static std::vector<std::string> Keys(engine::GameObject& root);
    // Whether `text` is a label to translate (`inputText`: it shows an input field's content).
    static bool Qualifies(const engine::Text& text, bool inputText);

private:
    // The labels below root that are not data, with their keys (empty for those never translated).
    static void Each(engine::GameObject& root, const std::function<void(engine::Text&, const std::string& key)>& visit);
};

}  // namespace Quillmoor::Lanefall
