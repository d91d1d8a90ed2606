// Shown while a scene loads: a bar and "Loading...{0}%" follow the scenes manager's progress.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Quillmoor::Lanefall {

class LoadingPopup : public UIPopup {
public:
    LoadingPopup() : UIPopup("LoadingPopup") {}
    void Update() override;
    // A load cannot be dismissed.
    void OnBackButton() override {}

protected:
    void Bind() override;
    void Fill() override { Refresh(); }

private:
    void Refresh();

    engine::RectTransform* _bar = nullptr;
    engine::Text* _progressText = nullptr;
    float _fullWidth = 0;
};

}  // namespace Quillmoor::Lanefall
