// The forced update, drawn by the version gate when the server asks for another app version: OK
// opens the store page (the "storePageUrl" setting) and quits. Nothing else dismisses it, the back
// button included: an outdated client must not go on talking to the server.
#pragma once
#include "game/UI/Popup/UIPopup.h"

namespace Quillmoor::Lanefall {

class AppVersionUpdatePopup : public UIPopup {
public:
    AppVersionUpdatePopup() : UIPopup("AppVersionUpdatePopup") {}
    void OnBackButton() override {}

protected:
    void Bind() override;

private:
    void OkButtonOnClickHandler();
};

}  // namespace Quillmoor::Lanefall
