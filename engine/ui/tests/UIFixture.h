// A small world for UI tests: the UI types registered, an 800x600 screen, and helpers that build
// canvases and rects in code or from template JSON.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Json.h"
#include "engine/core/World.h"
#include "engine/platform/Screen.h"
#include "engine/ui/UI.h"

namespace engine::test {

// Writes every pointer callback it receives into `log` as "<object>.<Event>".
class PointerProbe : public ComponentOf<PointerProbe> {
public:
    static constexpr const char* kTypeName = "PointerProbe";
    std::vector<std::string>* log = nullptr;
    bool drags = false;

    bool HandlesPointerEvents() const override { return true; }
    bool HandlesDragEvents() const override { return drags; }
    void OnPointerDown(const PointerEventData&) override { Write("Down"); }
    void OnPointerUp(const PointerEventData&) override { Write("Up"); }
    void OnPointerClick(const PointerEventData&) override { Write("Click"); }
    void OnPointerEnter(const PointerEventData&) override { Write("Enter"); }
    void OnPointerExit(const PointerEventData&) override { Write("Exit"); }
    void OnBeginDrag(const PointerEventData&) override { Write("BeginDrag"); }
    void OnDrag(const PointerEventData&) override { Write("Drag"); }
    void OnEndDrag(const PointerEventData&) override { Write("EndDrag"); }
    void OnMouseDown() override { Write("MouseDown"); }

private:
    void Write(const char* what) {
        if (log) log->push_back(gameObject()->name() + "." + what);
    }
};

struct UIWorld {
    World world;

    explicit UIWorld(int width = 800, int height = 600) {
        RegisterUITypes(world);
        Screen& screen = world.Subsystem<Screen>();
        screen.width = width;
        screen.height = height;
    }

    Vector2 screen() const {
        Screen& s = const_cast<World&>(world).Subsystem<Screen>();
        return {static_cast<float>(s.width), static_cast<float>(s.height)};
    }

    RectTransform* AddCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        RectTransform* rt = RectTransform::Create(name);
        rt->gameObject()->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return rt;
    }

    // A rect placed in its parent's top-left pixel coordinates (y down), size w x h.
    RectTransform* AddBox(Transform* parent, const std::string& name, Rect box) {
        RectTransform* rt = RectTransform::Create(name, parent);
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {box.x, -box.y};
        rt->sizeDelta = {box.width, box.height};
        return rt;
    }

    // An Image on a box.
    Image* AddImage(Transform* parent, const std::string& name, Rect box) {
        return AddBox(parent, name, box)->gameObject()->AddComponent<Image>();
    }

    // Builds an object tree from template JSON and instantiates a copy of it at the scene root.
    GameObject* Load(const std::string& json) {
        TemplateLoader loader(world.components(), &world.resources());
        prototypes.push_back(loader.LoadObject(Json::parse(json), "test.json"));
        return world.Instantiate(*prototypes.back());
    }

    std::vector<UIDrawCommand> Draw() {
        std::vector<UIDrawCommand> out;
        BuildUIDrawCommands(world, screen(), out);
        return out;
    }

    std::vector<std::shared_ptr<GameObject>> prototypes;
};

inline void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

}  // namespace engine::test
