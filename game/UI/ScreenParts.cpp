/*
 * Instantiates a screen's template and finds its elements by child path, throwing a runtime_error
 * that names the template when something is absent. Build has to run first, because lookups start
 * from the root it stores. The On... methods find the component, subscribe the handler and keep
 * the subscription here, so handlers last until Release or the end of the ScreenParts.
 */
#include "game/UI/ScreenParts.h"

#include <stdexcept>

#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "game/Managers/Interfaces/IUIManager.h"
#include "engine/core/Resources.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace Quillmoor::Lanefall {

engine::GameObject* ScreenParts::Build(const std::string& templatePath, engine::Transform* parent) {
    // Stored before anything can fail, as later errors use it to name the screen.
    _template = templatePath;
    auto source = App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Template>(templatePath);
    if (!source || !source->prototype) throw std::runtime_error(templatePath + ": the screen's template does not load");
    if (!parent) {
        engine::GameObject* canvas = App::Get<IUIManager>().Canvas();
        if (!canvas) throw std::runtime_error(templatePath + ": there is no UI canvas to put the screen on");
        parent = canvas->transform();
    }
    engine::GameObject* root = engine::World::Current().Instantiate(*source, parent, false);
    _root.Reset(root);
    return root;
}

engine::GameObject& ScreenParts::Object(const std::string& path) const {
    engine::GameObject* root = _root.Get();
    if (!root) throw std::runtime_error(_template + ": the screen is not built");
    if (path.empty()) return *root;
    engine::Transform* found = root->transform()->Find(path);
    // Missing is declared [[noreturn]] and throws, so the null pointer is not dereferenced below.
    if (!found) Missing(path, nullptr);
    return *found->gameObject();
}

void ScreenParts::Missing(const std::string& path, const char* component) const {
    std::string what = _template + ": the template has no element '" + path + "'";
    if (component) what += " with a " + std::string(component);
    throw std::runtime_error(what);
}

engine::RectTransform& ScreenParts::Rect(const std::string& path) const {
    if (auto* rect = engine::RectTransform::Of(&Object(path))) return *rect;
    Missing(path, engine::RectTransform::kTypeName);
}

engine::Button& ScreenParts::OnClick(const std::string& path, std::function<void()> handler) {
    auto& button = Get<engine::Button>(path);
    // The subscription is what keeps the handler attached, so it is handed to Keep instead of
    // being dropped at the end of the call.
    Keep(button.onClick.Subscribe(std::move(handler)));
    return button;
}

engine::Toggle& ScreenParts::OnToggle(const std::string& path, std::function<void(bool)> handler) {
    auto& toggle = Get<engine::Toggle>(path);
    Keep(toggle.onValueChanged.Subscribe(std::move(handler)));
    return toggle;
}

engine::Slider& ScreenParts::OnSlide(const std::string& path, std::function<void(float)> handler) {
    auto& slider = Get<engine::Slider>(path);
    Keep(slider.onValueChanged.Subscribe(std::move(handler)));
    return slider;
}

}  // namespace Quillmoor::Lanefall
