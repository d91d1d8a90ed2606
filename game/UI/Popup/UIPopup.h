// The common popup pattern: Init builds the template "Prefabs/UI/Popups/<class>" on the canvas,
// binds the parts (Bind) and hides the popup; Show fills it from current state (Fill) and shows
// it; Show(data) fills it from the data (FillWith; by default the data is ignored); Hide
// deactivates it; SetMainPriority draws it above its sibling popups.
// A popup that cannot work without data throws DataRequired() from Fill.
#pragma once
#include <any>
#include <stdexcept>
#include <string>

#include "game/UI/IUIPopup.h"
#include "game/UI/ScreenParts.h"

namespace Quillmoor::Lanefall {

class UIPopup : public IUIPopup {
public:
    explicit UIPopup(const char* screenClass) : _screenClass(screenClass) {}

    engine::GameObject* Self() const override { return _parts.Root(); }
    const char* ScreenClass() const override { return _screenClass; }
    void Init() override;
    void Show() override;
    void Show(const std::any& data) override;
    void Hide() override;
    void Update() override {}
    void Dispose() override { _parts.Release(); }
    void SetMainPriority() override;
    // Closes the popup.
    void OnBackButton() override;

protected:
    // Looks the parts up and attaches the handlers; runs once, from Init.
    virtual void Bind() {}
    // Fills the parts before the popup shows.
    virtual void Fill() {}
    virtual void FillWith(const std::any& data) {
        (void)data;
        Fill();
    }
    // The template; "Prefabs/UI/Popups/<class>" unless a popup says otherwise.
    virtual std::string TemplatePath() const { return std::string("Prefabs/UI/Popups/") + _screenClass; }

    ScreenParts& Parts() { return _parts; }
    const ScreenParts& Parts() const { return _parts; }
    // "Cant fill data for <name> popup! please use parametrized Show(object) function."
    static std::logic_error DataRequired(const std::string& name);
    bool IsShown() const;

private:
    const char* _screenClass;
    ScreenParts _parts;
};

}  // namespace Quillmoor::Lanefall
