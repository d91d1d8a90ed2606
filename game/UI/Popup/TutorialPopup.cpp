/*
 * Plays a tutorial as a dialogue between a left and a right character, sliding the speaker in and
 * the other out and typing each line. FillWith resets the stage and starts the first line,
 * NextReplica picks each following one, Speak decides whether a slide is needed, and Type reveals
 * the text. A slide's completion starts the typing, so the two tweens run one after the other. The
 * tutorial manager is told when the lines run out or the user skips.
 */
#include "game/UI/Popup/TutorialPopup.h"

#include <cmath>
#include <utility>

#include "game/App.h"
#include "game/Managers/Interfaces/ITutorialManager.h"
#include "game/Managers/LocalizationExtension.h"
#include "game/Tools/TypingText.h"
#include "game/UI/Popup/PopupData.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Quillmoor::Lanefall {

void TutorialPopup::Bind() {
    _tutorialManager = &App::Get<ITutorialManager>();
    auto bind = [this](Character& character, const std::string& path, float side) {
        character.panel = &Parts().Rect(path);
        character.text = &Parts().Get<engine::Text>(path + "/Text_Description");
        // Read from the layout before any slide has moved the panel. With a shown x of 100 and an
        // offset of 500, the left panel would hide at -400 and the right one at 600.
        character.shownPosition = character.panel->anchoredPosition;
        character.hiddenPosition = {character.shownPosition.x + side * HiddenOffset, character.shownPosition.y};
    };
    bind(_leftCharacter, "Image_CharacterLeft", -1.0f);
    bind(_rightCharacter, "Image_CharacterRight", 1.0f);
    _nextButton = &Parts().OnClick("Button_Next", [this] { NextButtonOnClickHandler(); });
    _skipButton = &Parts().OnClick("Button_Skip", [this] { SkipButtonOnClickHandler(); });
}

void TutorialPopup::Dispose() {
    // The tweens write through raw pointers to the panels and texts, so they end before the base
    // class cleans up.
    StopAnimations();
    UIPopup::Dispose();
}

void TutorialPopup::FillWith(const std::any& data) {
    PopupData parts(data, ScreenClass());
    _tutorialElement = parts.Get<TutorialElement>(0);
    // Must come before the reset: completing a tween still writes positions or text, which would
    // spoil a reset already made.
    StopAnimations();
    for (Character* character : {&_leftCharacter, &_rightCharacter}) {
        character->panel->anchoredPosition = character->hiddenPosition;
        character->text->SetText("");
    }
    _leftCharacterDrawing = false;
    _rightCharacterDrawing = false;
    SetAnimating(false);
    _currentReplicaIndex = -1;
    SetMainPriority();
    NextReplica();
}

void TutorialPopup::NextReplica() {
    StopAnimations();
    ++_currentReplicaIndex;
    const auto& replicas = _tutorialElement->replicas;
    // The last line stays in its box while the popup fades out.
    if (_currentReplicaIndex >= static_cast<int>(replicas.size())) {
        _tutorialManager->FinishTutorial(*_tutorialElement);
        return;
    }
    _leftCharacter.text->SetText("");
    _rightCharacter.text->SetText("");
    const Replica& replica = replicas[static_cast<std::size_t>(_currentReplicaIndex)];
    std::string line = LocalizationExtension::Localize(replica.text);
    if (replica.direction == Common::Direction::Left)
        Speak(_leftCharacter, _leftCharacterDrawing, _rightCharacter, _rightCharacterDrawing, std::move(line));
    else
        Speak(_rightCharacter, _rightCharacterDrawing, _leftCharacter, _leftCharacterDrawing, std::move(line));
}

// At most one of the two flags is set. For lines spoken Left, Left, Right, the first slides the
// left character in, the second types at once, and the third slides the right one in and the left
// one out.
void TutorialPopup::Speak(Character& speaker, bool& speakerDrawing, Character& listener, bool& listenerDrawing, std::string line) {
    // A speaker who is in already, with nobody to see off, just goes on talking.
    if (speakerDrawing && !listenerDrawing) {
        Type(*speaker.text, std::move(line));
        return;
    }
    speakerDrawing = true;
    listenerDrawing = false;
    // The slide starts from where the panels are now: going from x -400 to 100, t = 0.5 puts the
    // speaker at -150.
    const engine::Vector2 speakerFrom = speaker.panel->anchoredPosition, listenerFrom = listener.panel->anchoredPosition;
    engine::RectTransform* speakerPanel = speaker.panel;
    engine::RectTransform* listenerPanel = listener.panel;
    const engine::Vector2 speakerTo = speaker.shownPosition, listenerTo = listener.hiddenPosition;
    SetAnimating(true);
    _slideSequence = engine::World::Current().tweens().Value(0.0f, 1.0f, SlideSeconds, [=](float t) {
        speakerPanel->anchoredPosition = speakerFrom + (speakerTo - speakerFrom) * t;
        listenerPanel->anchoredPosition = listenerFrom + (listenerTo - listenerFrom) * t;
    });
    engine::Text* text = speaker.text;
    _slideSequence.SetEase(engine::Ease::OutCubic).SetTarget(Self()).SetUpdateUnscaled().OnComplete([this, text, line = std::move(line)] {
        SetAnimating(false);
        Type(*text, line);
    });
}

void TutorialPopup::Type(engine::Text& text, std::string line) {
    const std::size_t length = Helpers::TypingText::Length(line);
    engine::Text* target = &text;
    // The duration grows with the length, so the pace is constant: at 20 characters a second, 40
    // would take 2 seconds.
    _typingSequence = engine::World::Current().tweens().Value(0.0f, static_cast<float>(length), static_cast<float>(length) / TypedCharactersPerSecond,
                                                              [target, line = std::move(line)](float typed) {
        // A value of 3.7 shows 3 characters; the final value, the full length, shows the whole
        // line.
        target->SetText(Helpers::TypingText::Prefix(line, static_cast<std::size_t>(std::floor(typed))));
    });
    _typingSequence.SetTarget(Self()).SetUpdateUnscaled();
}

// A slide still under way ends in place, and the line it leads to is shown whole.
void TutorialPopup::StopAnimations() {
    // The order matters: completing the slide runs its OnComplete, which starts a typing, and the
    // next statement then completes that too.
    _slideSequence.Complete();
    _typingSequence.Complete();
    SetAnimating(false);
}

void TutorialPopup::SetAnimating(bool animating) {
    _animating = animating;
    if (_nextButton) _nextButton->SetInteractable(!animating);
}

void TutorialPopup::NextButtonOnClickHandler() {
    App::SoundClick();
    if (_animating || !_tutorialElement) return;
    // One press finishes the line being typed; the next one moves on.
    if (_typingSequence.IsActive()) {
        _typingSequence.Complete();
        return;
    }
    NextReplica();
}

void TutorialPopup::SkipButtonOnClickHandler() {
    App::SoundClick();
    if (!_tutorialElement) return;
    // Unlike Next, Skip is not disabled during a slide, so either tween may still be running.
    StopAnimations();
    _tutorialManager->FinishTutorial(*_tutorialElement);
}

}  // namespace Quillmoor::Lanefall
