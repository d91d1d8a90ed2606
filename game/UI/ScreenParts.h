// Binds a screen to its template by child path. `Build` instantiates the template under the UI
// canvas; `Get<C>(path)` finds a part and its component, and a template that lacks it fails at
// start-up naming the template and the path, so a renamed node never reaches a player's session.
// Handlers attached through `OnClick` and friends are removed with the parts.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
class Toggle;
class Slider;
class InputField;
class RectTransform;
}  // namespace engine

namespace Quillmoor::Lanefall {

class ScreenParts {
public:
    // Instantiates `templatePath` under `parent` (the canvas when null), inactive parts included.
    engine::GameObject* Build(const std::string& templatePath, engine::Transform* parent = nullptr);
    engine::GameObject* Root() const { return _root.Get(); }
    const std::string& TemplatePath() const { return _template; }

    // The object at `path` below the root ("" is the root itself); throws when there is none.
    engine::GameObject& Object(const std::string& path) const;
    template <class C> C& Get(const std::string& path) const {
        engine::GameObject& object = Object(path);
        if (auto* component = object.GetComponent<C>()) return *component;
        Missing(path, C::kTypeName);
    }

    engine::RectTransform& Rect(const std::string& path) const;

    engine::Button& OnClick(const std::string& path, std::function<void()> handler);
    engine::Toggle& OnToggle(const std::string& path, std::function<void(bool)> handler);
    engine::Slider& OnSlide(const std::string& path, std::function<void(float)> handler);
    // Keeps a subscription for the parts' lifetime.
    void Keep(engine::Subscription subscription) { _subscriptions.push_back(std::move(subscription)); }
    // Removes every handler attached through the parts.
    void Release() { _subscriptions.clear(); }

private:
    [[noreturn]] void Missing(const std::string& path, const char* component) const;

    engine::Ref<engine::GameObject> _root;
    std::string _template;
    std::vector<engine::Subscription> _subscriptions;
};

}  // namespace Quillmoor::Lanefall
