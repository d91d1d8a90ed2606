/*
 * Runs the lifecycle that popups share: Init builds and binds the object and leaves it inactive,
 * and the Show and Hide calls then switch that one object on and off. Filling comes before
 * activation, so a Fill that throws, as in popups that need data, does not bring a hidden popup
 * up.
 */
#include "game/UI/Popup/UIPopup.h"

#include "game/App.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/core/Transform.h"

namespace Quillmoor::Lanefall {

void UIPopup::Init() {
    engine::GameObject* self = _parts.Build(TemplatePath());
    App::Get<IUIManager>().ApplyTopBorderOffsetToUIElement(self, false);
    Bind();
    self->SetActive(false);
}

void UIPopup::Show() {
    Fill();
    if (auto* self = Self()) self->SetActive(true);
}

void UIPopup::Show(const std::any& data) {
    FillWith(data);
    if (auto* self = Self()) self->SetActive(true);
}

void UIPopup::Hide() {
    if (auto* self = Self()) self->SetActive(false);
}

void UIPopup::SetMainPriority() {
    if (auto* self = Self()) self->transform()->SetAsLastSibling();
}

// Asks the manager by class name rather than calling Hide here.
void UIPopup::OnBackButton() { App::Get<IUIManager>().HidePopup(_screenClass); }

bool UIPopup::IsShown() const {
    auto* self = Self();
    return self && self->activeSelf();
}

std::logic_error UIPopup::DataRequired(const std::string& name) {
    return std::logic_error("Cant fill data for " + name + " popup! please use parametrized Show(object) function.");
}

}  // namespace Quillmoor::Lanefall
