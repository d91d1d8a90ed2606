// What the won and defeat screens share: data [score text, gold text] (numbers are accepted too and
// printed through AmountText), the result sound at 0.75 and the tutorial trigger when shown, and
// Menu and Close doing the same thing. The back button does nothing: only the buttons lead back to
// the menu, so the way out always runs the screen's own steps (the rating prompt, the interstitial).
#pragma once
#include <string>

#include "game/Settings/Enumerators.h"
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Text;
}

namespace Quillmoor::Lanefall {

class ResultPopup : public UIPopup {
public:
    void OnBackButton() override {}

protected:
    // `dataName` names the screen in the missing-data error ("won").
    ResultPopup(const char* screenClass, const char* dataName, Common::SoundType sound)
        : UIPopup(screenClass), _dataName(dataName), _sound(sound) {}

    void Bind() override;
    void Fill() override { throw DataRequired(_dataName); }
    void FillWith(const std::any& data) override;
    // Menu and Close.
    virtual void LeaveButtonOnClickHandler() = 0;

private:
    const char* _dataName;
    Common::SoundType _sound;
    engine::Text* _scoreText = nullptr;
    engine::Text* _goldText = nullptr;
};

}  // namespace Quillmoor::Lanefall
