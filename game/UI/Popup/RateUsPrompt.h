// The question that asks the player to rate the game on its store page (the "storePageUrl"
// setting, opened through the platform's link opener). Asked at most once per device: either
// answer, or closing it, is kept in the local data (`appRated`) and saved, so it never comes back.
//
// When: the won popup asks for it on the way back to the menu (a good moment), and the question
// waits until the menu is calm (the main page alone on screen, no popup, no loading) so it never
// covers a reward, a notice or the sign-in form. Never when the store page is not a link that can
// be opened, and a wish left over at the next match waits for the next calm menu.
#pragma once
#include "game/UI/Popup/PendingQuestion.h"

namespace Quillmoor::Lanefall {

class RateUsPrompt {
public:
    // Asks at the next calm moment, unless it was answered already.
    void Prompt();
    // Every frame: draws the question when it is wanted and the menu is calm, and settles its answer.
    void Update();
    bool Wanted() const { return _wanted; }

private:
    static bool Answered();
    static bool Calm();
    void Answer(bool rate);

    PendingQuestion _question;
    bool _wanted = false;
};

}  // namespace Quillmoor::Lanefall
