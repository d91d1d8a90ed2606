/*
 * Drives a page through its root object; Show and Hide do nothing while Self() is null.
 */
#include "game/UI/UIPage.h"

#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

void UIPage::Init() {
    _parts.Build(_templatePath);
    Bind();
    Self()->SetActive(false);
}

void UIPage::Show() {
    if (auto* self = Self()) self->SetActive(true);
}

void UIPage::Hide() {
    if (auto* self = Self()) self->SetActive(false);
}

}  // namespace Quillmoor::Lanefall
