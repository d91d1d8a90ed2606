// Stands for a popup whose screen is not built yet: it has no object, it is listed while drawn
// like any other popup (so the flows that draw it go on), and drawing it says so in the log once.
#pragma once
#include <string>

#include "game/UI/IUIPopup.h"

namespace Quillmoor::Lanefall {

class NotBuiltPopup : public IUIPopup {
public:
    explicit NotBuiltPopup(const char* screenClass) : _screenClass(screenClass) {}
    engine::GameObject* Self() const override { return nullptr; }
    const char* ScreenClass() const override { return _screenClass; }
    void Init() override {}
    void Show() override;
    void Show(const std::any&) override { Show(); }
    void Hide() override {}
    void Update() override {}
    void Dispose() override {}
    void SetMainPriority() override {}
    void OnBackButton() override;

private:
    const char* _screenClass;
    bool _logged = false;
};

}  // namespace Quillmoor::Lanefall
