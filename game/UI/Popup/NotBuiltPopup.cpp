/*
 * Logs one warning on the first Show and stays silent after that; Back asks the UI manager to hide
 * the popup by its class name.
 */
#include "game/UI/Popup/NotBuiltPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/core/Log.h"

namespace Quillmoor::Lanefall {

void NotBuiltPopup::Show() {
    if (_logged) return;
    _logged = true;
    engine::Log::Warning(std::string(_screenClass) + ": this screen is not built yet");
}

void NotBuiltPopup::OnBackButton() { App::Get<IUIManager>().HidePopup(_screenClass); }

}  // namespace Quillmoor::Lanefall
