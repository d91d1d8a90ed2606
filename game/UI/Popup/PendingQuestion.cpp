/*
 * Keeps the answer callback in a shared slot that the popup reaches through a weak pointer. A
 * button, or Update finding the popup gone, empties the slot and then answers, so the later of the
 * two finds nothing to call.
 */
#include "game/UI/Popup/PendingQuestion.h"

#include <any>
#include <utility>

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"

namespace Quillmoor::Lanefall {

namespace {
void Deliver(const std::shared_ptr<std::function<void(bool)>>& slot, bool yes) {
    if (!slot || !*slot) return;
    auto answer = std::move(*slot);
    *slot = nullptr;
    answer(yes);
}
}  // namespace

void PendingQuestion::Ask(const std::string& title, const std::string& question, std::function<void(bool yes)> answer) {
    auto slot = std::make_shared<std::function<void(bool)>>(std::move(answer));
    _answer = slot;
    std::weak_ptr<std::function<void(bool)>> weak = slot;
    std::function<void(bool)> result = [weak](bool yes) { Deliver(weak.lock(), yes); };
    App::Get<IUIManager>().DrawPopup<QuestionPopup>(PopupMessage{title, question, result}, false);
}

void PendingQuestion::Update() {
    if (!Waiting() || App::Get<IUIManager>().IsPopupShown<QuestionPopup>()) return;
    // Moved out first, so an answer that calls Ask again does not lose its new slot.
    auto slot = std::move(_answer);
    Deliver(slot, false);
}

}  // namespace Quillmoor::Lanefall
