// A yes-or-no question. Data: [title, question, result action taking a bool]; Confirm answers
// true, Decline false. The title and the question are keys of the localization table.
#pragma once
#include <functional>
#include <string>

#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class QuestionPopup : public UIPopup {
public:
    QuestionPopup() : UIPopup("QuestionPopup") {}
    void OnLanguageChanged() override;

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("question"); }
    void FillWith(const std::any& data) override;

private:
    void Answer(bool confirmed);

    engine::Text* _titleText = nullptr;
    engine::Text* _questionText = nullptr;
    std::function<void(bool)> _result;
    std::string _title, _question;
};

}  // namespace Quillmoor::Lanefall
