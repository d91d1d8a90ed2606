// Stands for a page whose screen is not built yet: it has no object and shows nothing.
#pragma once
#include "game/UI/IUIElement.h"

namespace Quillmoor::Lanefall {

class NotBuiltPage : public IUIElement {
public:
    explicit NotBuiltPage(const char* screenClass) : _screenClass(screenClass) {}
    engine::GameObject* Self() const override { return nullptr; }
    const char* ScreenClass() const override { return _screenClass; }
    void Init() override {}
    void Show() override {}
    void Hide() override {}
    void Update() override {}
    void Dispose() override {}

private:
    const char* _screenClass;
};

}  // namespace Quillmoor::Lanefall
