/*
 * Hooks the single button to a handler that opens the configured store page before it quits. It
 * does not hide the popup, as the application is ending anyway.
 */
#include "game/UI/Popup/AppVersionUpdatePopup.h"

#include "game/App.h"
#include "game/Settings/Settings.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"

namespace Quillmoor::Lanefall {

void AppVersionUpdatePopup::Bind() {
    Parts().OnClick("Popup/Button_Ok", [this] { OkButtonOnClickHandler(); });
}

void AppVersionUpdatePopup::OkButtonOnClickHandler() {
    App::SoundClick();
    auto& application = engine::World::Current().Subsystem<engine::Application>();
    application.OpenURL(Settings::Get("storePageUrl"));
    application.Quit();
}

}  // namespace Quillmoor::Lanefall
