// A notice with a title, a text and OK. Data: [title, text] or [title, text, action]; the action
// runs once, after the popup is closed by OK. The title and the text are keys of the localization
// table (a text without a row is shown as it is).
#pragma once
#include <functional>
#include <string>

#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class InfoPopup : public UIPopup {
public:
    InfoPopup() : UIPopup("InfoPopup") {}
    void OnLanguageChanged() override;

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("info"); }
    void FillWith(const std::any& data) override;

private:
    void OkButtonOnClickHandler();

    engine::Text* _titleText = nullptr;
    engine::Text* _descriptionText = nullptr;
    std::string _title, _description;
    std::function<void()> _action;
};

}  // namespace Quillmoor::Lanefall
