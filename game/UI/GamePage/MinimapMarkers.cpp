/*
 * Draws battle objects on the minimap with a pool of dot images that grows on demand and is reused
 * by position in the list, not by object. Update fills the pool from the front, hides what the
 * previous call used beyond that, and moves the camera frame. The first _shown dots are the active
 * ones, which both Update and Clear rely on.
 */
#include "game/UI/GamePage/MinimapMarkers.h"

#include "game/Gameplay/Objects/IObject.h"
#include "game/Gameplay/Objects/Players/Player.h"
#include "game/App.h"
#include "game/Managers/Interfaces/ILoadObjectsManager.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Quillmoor::Lanefall {

namespace {
constexpr float kUnitDot = 9.0f;
constexpr float kTempleDot = 18.0f;

// Creates an image under the map on the map's layer. It takes no raycasts, so a touch on a marker
// still reaches the minimap beneath.
engine::RectTransform* Marker(engine::RectTransform& map, const std::string& name, const char* sprite, engine::Color color) {
    engine::RectTransform* rect = engine::RectTransform::Create(name, &map);
    rect->gameObject()->SetLayer(map.gameObject()->layer());
    auto* image = rect->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(App::Get<ILoadObjectsManager>().GetObjectByPath<engine::Sprite>(sprite));
    image->color = color;
    image->raycastTarget = false;
    return rect;
}
}  // namespace

MinimapMarkers::MinimapMarkers(engine::RectTransform& map) {
    _map.Reset(&map);
    auto* camera = Marker(map, "Marker_Camera", "Sprites/UI/Frame", {1, 1, 1, 0.9f});
    auto* image = camera->gameObject()->GetComponent<engine::Image>();
    image->type = engine::Image::Type::Sliced;
    for (float& edge : image->border) edge = 24;
    // Hidden until Update is given a camera position.
    camera->gameObject()->SetActive(false);
    _camera.Reset(camera);
}

// The minimap's horizontal axis runs against world z and its vertical one along world x, as the
// camera reads a touch on it.
engine::Vector2 MinimapMarkers::MapPoint(engine::Vector3 world, const engine::Rect& field) {
    const float tx = field.width > 0 ? 1 - (world.z - field.x) / field.width : 0.5f;
    const float ty = field.height > 0 ? (world.x - field.y) / field.height : 0.5f;
    return {engine::Mathf::Clamp01(tx), engine::Mathf::Clamp01(ty)};
}

engine::Image& MinimapMarkers::Dot(std::size_t index) {
    // Creates the missing dots up to the index, so a reference to an existing dot's image is what
    // comes back in either case.
    while (_dots.size() <= index) {
        auto* rect = Marker(*_map, "Marker_" + std::to_string(_dots.size()), "Sprites/UI/Circle", {1, 1, 1, 1});
        _dots.emplace_back(rect->gameObject()->GetComponent<engine::Image>());
    }
    return *_dots[index];
}

void MinimapMarkers::Update(const std::vector<Placed>& objects, const std::string& localUserId, const engine::Rect& field,
                            const engine::Vector3* cameraAt) {
    if (!_map) return;
    std::size_t used = 0;
    for (const auto& [object, transform] : objects) {
        if (!object || !transform || object->IsDead()) continue;
        // A dot may have stood for another object last frame, so colour, anchors and size are all
        // set anew.
        engine::Image& dot = Dot(used++);
        auto owner = object->Owner();
        const bool ours = owner && owner->Id == localUserId;
        // An object without an owner is coloured as the opponent's.
        dot.color = ours ? engine::Color{0.35f, 1, 0.35f, 1} : engine::Color{1, 0.3f, 0.25f, 1};
        auto* rect = dot.rectTransform();
        const engine::Vector2 at = MapPoint(transform->position(), field);
        // Both anchors sit on the map fraction with no offset, so the dot keeps its place when the
        // map is resized.
        rect->anchorMin = rect->anchorMax = at;
        const float size = object->ObjectType() == Common::ObjectType::Temple ? kTempleDot : kUnitDot;
        rect->sizeDelta = {size, size};
        rect->anchoredPosition = {};
        if (!dot.gameObject()->activeSelf()) dot.gameObject()->SetActive(true);
    }
    // If 12 dots were shown and 9 are used now, dots 9 to 11 are hidden.
    for (std::size_t i = used; i < _shown; ++i)
        if (auto* dot = _dots[i].Get()) dot->gameObject()->SetActive(false);
    _shown = used;
    if (auto* camera = _camera.Get()) {
        camera->gameObject()->SetActive(cameraAt != nullptr);
        if (cameraAt) {
            const engine::Vector2 at = MapPoint(*cameraAt, field);
            camera->anchorMin = camera->anchorMax = at;
            camera->anchoredPosition = {};
            camera->sizeDelta = {70, 44};
            // Moving it changes the tree, which every frame pass would then collect again: only when
            // a new dot went after it.
            if (auto* map = camera->parent(); map && camera->GetSiblingIndex() != map->childCount() - 1) camera->SetAsLastSibling();
        }
    }
}

// Hides the active dots but keeps them in the pool for the next battle.
void MinimapMarkers::Clear() {
    for (std::size_t i = 0; i < _shown; ++i)
        if (auto* dot = _dots[i].Get()) dot->gameObject()->SetActive(false);
    _shown = 0;
    if (auto* camera = _camera.Get()) camera->gameObject()->SetActive(false);
}

}  // namespace Quillmoor::Lanefall
