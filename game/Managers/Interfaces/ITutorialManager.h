// One-time tutorial steps: an explanation shown the first time the player reaches a screen or meets
// a game element, once per account.
#pragma once

#include "game/Core/IService.h"

namespace Quillmoor::Lanefall {

struct TutorialElement;

class ITutorialManager : public IService {
public:
    // A screen or game element with this trigger id has just appeared: its explanation is shown
    // unless the user has passed it, or another one is on screen (then it is asked again the next
    // time the trigger fires).
    virtual void CheckForTrigger(int id) = 0;
    // Opens the tutorial popup with the element; null only logs.
    virtual void ShowTutorial(const TutorialElement* element) = 0;
    // The element has been read to its end or skipped: passed in the local data and on the server,
    // and the popup closed. Only while a tutorial is showing.
    virtual void FinishTutorial(const TutorialElement& element) = 0;
};

}  // namespace Quillmoor::Lanefall
