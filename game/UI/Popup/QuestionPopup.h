// A yes-or-no question. Data: [title, question, result action taking a bool]; Confirm answers
// true, Decline false.
#pragma once
#include <functional>

#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class QuestionPopup : public UIPopup {
public:
    QuestionPopup() : UIPopup("QuestionPopup") {}

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("question"); }
    void FillWith(const std::any& data) override;

private:
    void Answer(bool confirmed);

    engine::Text* _titleText = nullptr;
    engine::Text* _questionText = nullptr;
    std::function<void(bool)> _result;
};

}  // namespace Quillmoor::Lanefall
