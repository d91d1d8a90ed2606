// About the game: a text given as data, [text] (a key of the localization table), and a close button.
#pragma once
#include <string>

#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class AboutPopup : public UIPopup {
public:
    AboutPopup() : UIPopup("AboutPopup") {}
    void OnLanguageChanged() override;

protected:
    void Bind() override;
    void Fill() override { throw DataRequired("about"); }
    void FillWith(const std::any& data) override;

private:
    void CloseButtonOnClickHandler();

    engine::Text* _descriptionText = nullptr;
    std::string _description;
};

}  // namespace Quillmoor::Lanefall
