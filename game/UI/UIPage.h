// The common page pattern: Init builds the page's template on the canvas, binds its parts and
// hides it; Show and Hide activate and deactivate it.
#pragma once
#include <string>

#include "game/UI/IUIElement.h"
#include "game/UI/ScreenParts.h"

namespace Quillmoor::Lanefall {

class UIPage : public IUIElement {
public:
    UIPage(const char* screenClass, std::string templatePath)
        : _screenClass(screenClass), _templatePath(std::move(templatePath)) {}

    engine::GameObject* Self() const override { return _parts.Root(); }
    const char* ScreenClass() const override { return _screenClass; }
    void Init() override;
    void Show() override;
    void Hide() override;
    void Update() override {}
    void Dispose() override { _parts.Release(); }

protected:
    virtual void Bind() {}
    ScreenParts& Parts() { return _parts; }
    const ScreenParts& Parts() const { return _parts; }

private:
    const char* _screenClass;
    std::string _templatePath;
    ScreenParts _parts;
};

}  // namespace Quillmoor::Lanefall
