// An element named as a screen's class name and the path from that screen's root:
// "SignInPopup/Button_Login". "NAME[N]" picks the N-th (from 0) active child of that name, as the
// instances of a template all carry the template's name; a plain NAME is the first active child of
// that name, or the first of that name when none is active. Name() goes the other way and writes
// the path a script would use for an object (with [N] only where active siblings share the name).
#pragma once
#include <string>
#include <vector>

#include "game/Script/ScreenLookup.h"

namespace engine {
class GameObject;
}

namespace Quillmoor::Lanefall {

class ScriptTarget {
public:
    struct Resolved {
        engine::GameObject* object = nullptr;
        // Why there is no object: "SignInPopup has no child Button_Logn; it has Button_Login, ...".
        std::string missing;
    };
    static Resolved Resolve(const std::string& target, const ScreenLookup& screens);
    // "Screen/Path/Item[1]" for an object under a shown screen (the topmost that holds it); the
    // path from its scene root otherwise.
    static std::string Name(const engine::GameObject* object, const ScreenLookup& screens);
    // `child`'s segment under its parent: its name, with [N] when active siblings share it.
    static std::string Segment(const engine::GameObject* child);

private:
    struct Part {
        std::string name;
        int index = -1;  // -1: no [N]
    };
    static bool Split(const std::string& path, std::vector<Part>& parts, std::string& error);
};

}  // namespace Quillmoor::Lanefall
