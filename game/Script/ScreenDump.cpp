/*
 * Walks the shown screens and turns their active elements into one flat JSON list per screen. Of
 * asks the lookup for the screens and starts Add at a root; Add appends an entry and recurses,
 * building paths from ScriptTarget::Segment so that same-named siblings get an index.
 */
#include "game/Script/ScreenDump.h"

#include <string>

#include "game/Script/ElementInfo.h"
#include "game/Script/ScriptTarget.h"
#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

namespace {
void Add(const engine::GameObject* element, const std::string& path, nlohmann::ordered_json& out) {
    nlohmann::ordered_json entry{{"path", path}, {"kind", ElementInfo::Kind(element)}};
    std::string text;
    if (ElementInfo::OwnText(element, text)) entry["text"] = text;
    entry["interactable"] = ElementInfo::Interactable(element);
    out.push_back(std::move(entry));
    for (const auto& child : element->children())
        if (child->activeSelf() && !child->IsDestroying()) Add(child.get(), path + "/" + ScriptTarget::Segment(child.get()), out);
}
}  // namespace

nlohmann::ordered_json ScreenDump::Of(const ScreenLookup& screens) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const std::string& screen : screens.shown ? screens.shown() : std::vector<std::string>{}) {
        engine::GameObject* root = screens.root ? screens.root(screen) : nullptr;
        nlohmann::ordered_json elements = nlohmann::ordered_json::array();
        // Add checks just activeSelf on children, so the root must be active in the hierarchy;
        // otherwise the screen is listed with empty elements.
        if (root && root->activeInHierarchy()) Add(root, screen, elements);
        list.push_back({{"screen", screen}, {"elements", std::move(elements)}});
    }
    return {{"screens", std::move(list)}};
}

}  // namespace Quillmoor::Lanefall
