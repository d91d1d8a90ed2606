// The blocking "working" overlay over the screen while a server request runs; whoever drew it
// hides it when the request ends. Its ring turns while it is up.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace engine {
class Image;
}

namespace Quillmoor::Lanefall {

class ProcessingPopup : public UIPopup {
public:
    ProcessingPopup() : UIPopup("ProcessingPopup") {}
    void Update() override;
    // The back button never takes it away.
    void OnBackButton() override {}

protected:
    void Bind() override;
    void Fill() override { _turn = 0; }

private:
    engine::Image* _spinner = nullptr;
    float _turn = 0;
};

}  // namespace Quillmoor::Lanefall
