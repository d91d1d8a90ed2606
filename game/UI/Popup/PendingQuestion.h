// A question put to the player in the QuestionPopup whose asker always hears one answer, however
// the popup goes: Yes, No, or closed any other way (Back, hidden with the other screens, covered
// by another question and closed) which counts as No. Update() must run every frame while the
// question waits.
#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Quillmoor::Lanefall {

class PendingQuestion {
public:
    // Draws the question; the texts are table keys, which the question popup translates (and
    // translates again when the language changes).
    void Ask(const std::string& title, const std::string& question, std::function<void(bool yes)> answer);
    // Answers No once the popup is gone without an answer.
    void Update();
    bool Waiting() const { return _answer && *_answer; }
    // Forgets the question without answering it (the asker is going away).
    void Drop() { _answer.reset(); }

private:
    // Shared with the popup's result action, which only holds it weakly.
    std::shared_ptr<std::function<void(bool)>> _answer;
};

}  // namespace Quillmoor::Lanefall
