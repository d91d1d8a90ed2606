// One tutorial explanation, a line at a time: the speaker of each line slides in on its side (the
// other one slides out) and the line is typed into the speaker's box. Data: [the TutorialElement].
// Next finishes a line still being typed, otherwise goes to the next line and, past the last one,
// finishes the tutorial; it takes no press while a speaker slides. Skip, and the back button,
// finish the tutorial at once: the element is passed either way.
#pragma once
#include <optional>
#include <string>

#include "game/Model/TutorialElement.h"
#include "game/UI/Popup/UIPopup.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {
class Button;
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ITutorialManager;

class TutorialPopup : public UIPopup {
public:
    static constexpr float SlideSeconds = 0.3f;
    static constexpr float TypedCharactersPerSecond = 45.0f;
    // How far a hidden speaker stands from its place: a reference screen's width, off its side.
    static constexpr float HiddenOffset = 1280.0f;

    TutorialPopup() : UIPopup("TutorialPopup") {}
    void Dispose() override;
    void OnBackButton() override { SkipButtonOnClickHandler(); }

    // The line shown (or being typed), -1 before the first.
    int CurrentReplicaIndex() const { return _currentReplicaIndex; }
    bool Typing() const { return _typingSequence.IsActive(); }

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("tutorial"); }
    void FillWith(const std::any& data) override;

private:
    struct Character {
        engine::RectTransform* panel = nullptr;
        engine::Text* text = nullptr;
        engine::Vector2 shownPosition{};
        engine::Vector2 hiddenPosition{};
    };
    void NextReplica();
    // Slides `speaker` in and `listener` out, then types `line` into the speaker's box.
    void Speak(Character& speaker, bool& speakerDrawing, Character& listener, bool& listenerDrawing, std::string line);
    void Type(engine::Text& text, std::string line);
    void StopAnimations();
    void SetAnimating(bool animating);
    void NextButtonOnClickHandler();
    void SkipButtonOnClickHandler();

    ITutorialManager* _tutorialManager = nullptr;
    std::optional<TutorialElement> _tutorialElement;
    bool _leftCharacterDrawing = false;
    bool _rightCharacterDrawing = false;
    bool _animating = false;
    int _currentReplicaIndex = -1;
    Character _leftCharacter;
    Character _rightCharacter;
    engine::Button* _skipButton = nullptr;
    engine::Button* _nextButton = nullptr;
    engine::TweenHandle _slideSequence;
    engine::TweenHandle _typingSequence;
};

}  // namespace Quillmoor::Lanefall
