/*
 * Translates between target paths and elements. Resolve splits a path, asks the lookup for the
 * screen's root and descends one child name at a time; Segment and Name go the other way and build
 * a path from an element. The index rule has to stay the same in Resolve and Segment so that a
 * built path can be read back: it counts same-named siblings that are active and not being
 * destroyed, from 0.
 */
#include "game/Script/ScriptTarget.h"

#include <algorithm>

#include "engine/core/Object.h"

namespace Quillmoor::Lanefall {

namespace {
std::string Joined(const std::vector<std::string>& names) {
    std::string out;
    for (const auto& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Repeated names are listed once, so a long row of equal items stays short in the error.
std::string ChildNames(const engine::GameObject* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->children())
        if (std::find(names.begin(), names.end(), child->name()) == names.end()) names.push_back(child->name());
    return names.empty() ? "no children" : Joined(names);
}
}  // namespace

bool ScriptTarget::Split(const std::string& path, std::vector<Part>& parts, std::string& error) {
    size_t start = 0;
    // The <= lets a path ending in '/' give one more, empty segment, so "Shop/" is refused below
    // as an empty name.
    while (start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string segment = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        Part part;
        size_t open = segment.find('[');
        if (open != std::string::npos && segment.back() == ']') {
            std::string digits = segment.substr(open + 1, segment.size() - open - 2);
            // At most six digits keep std::stoi within int; Item[2] gives the name Item and the
            // index 2.
            if (digits.empty() || digits.size() > 6 || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                error = "bad index in '" + segment + "'";
                return false;
            }
            part.index = std::stoi(digits);
            segment = segment.substr(0, open);
        }
        if (segment.empty()) {
            error = "an empty name in '" + path + "'";
            return false;
        }
        part.name = segment;
        parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return true;
}

ScriptTarget::Resolved ScriptTarget::Resolve(const std::string& target, const ScreenLookup& screens) {
    std::vector<Part> parts;
    std::string error;
    if (!Split(target, parts, error)) return {nullptr, error};
    const std::string& screen = parts[0].name;
    engine::GameObject* current = screens.root ? screens.root(screen) : nullptr;
    if (!current) {
        std::vector<std::string> shown = screens.shown ? screens.shown() : std::vector<std::string>{};
        return {nullptr, "no screen " + screen + " is shown; shown: " + (shown.empty() ? "none" : Joined(shown))};
    }
    std::string walked = screen;
    for (size_t i = 1; i < parts.size(); ++i) {
        const Part& part = parts[i];
        // An index picks from active alone: with three Item children and the first one inactive,
        // Item[0] is the second child and Item[2] fails.
        std::vector<engine::GameObject*> named, active;
        for (const auto& child : current->children()) {
            if (child->name() != part.name || child->IsDestroying()) continue;
            named.push_back(child.get());
            if (child->activeSelf()) active.push_back(child.get());
        }
        if (named.empty()) return {nullptr, walked + " has no child " + part.name + "; it has " + ChildNames(current)};
        if (part.index >= 0) {
            if (part.index >= static_cast<int>(active.size()))
                return {nullptr, walked + " has " + std::to_string(active.size()) + " active " + part.name + ", so no " + part.name + "[" +
                                     std::to_string(part.index) + "]"};
            current = active[static_cast<size_t>(part.index)];
        } else {
            // Without an index the first active match wins; an inactive one is still returned when
            // there is no other, so the caller can report it as inactive rather than absent.
            current = active.empty() ? named.front() : active.front();
        }
        walked += "/" + parts[i].name + (part.index >= 0 ? "[" + std::to_string(part.index) + "]" : "");
    }
    return {current, ""};
}

std::string ScriptTarget::Segment(const engine::GameObject* child) {
    const engine::GameObject* parent = child->parentObject();
    if (!parent) return child->name();
    int index = 0, sharing = 0;
    for (const auto& sibling : parent->children()) {
        if (sibling->name() != child->name() || !sibling->activeSelf() || sibling->IsDestroying()) continue;
        if (sibling.get() == child) index = sharing;
        ++sharing;
    }
    // Two active Item children give Item[0] and Item[1], a single one plain Item. An inactive
    // child gets its bare name, as it has no place in the count.
    return sharing > 1 && child->activeSelf() ? child->name() + "[" + std::to_string(index) + "]" : child->name();
}

std::string ScriptTarget::Name(const engine::GameObject* object, const ScreenLookup& screens) {
    if (!object) return "nothing";
    std::vector<std::string> shown = screens.shown ? screens.shown() : std::vector<std::string>{};
    // Screens may nest (a page's root under the canvas another screen's root is): the topmost wins.
    for (auto screen = shown.rbegin(); screen != shown.rend(); ++screen) {
        const engine::GameObject* root = screens.root ? screens.root(*screen) : nullptr;
        if (!root) continue;
        std::string path;
        const engine::GameObject* o = object;
        // Reaching null means the object is not under this root, and the next lower screen is
        // tried; for the root itself the path stays empty.
        for (; o && o != root; o = o->parentObject()) path = "/" + Segment(o) + path;
        if (o == root) return *screen + path;
    }
    // Under no shown screen, the path starts at the topmost ancestor instead.
    std::string path;
    for (const engine::GameObject* o = object; o; o = o->parentObject()) path = Segment(o) + (path.empty() ? "" : "/" + path);
    return path;
}

}  // namespace Quillmoor::Lanefall
