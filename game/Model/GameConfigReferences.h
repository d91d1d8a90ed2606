// Cross-record checks of a game configuration: every id one record names (a wave's character, a
// unit's skills, a unit skill's spell, an action's character or spell, an opponent's actions) must
// exist, ranged units need their basic attack, and ids and opponent names must be unique. A broken
// reference is reported when the configuration is loaded instead of failing mid-match.
#pragma once
#include <string>

namespace Quillmoor::Lanefall {

struct GameConfig;

// The first broken reference as "path: problem" ("characters[2].unitSpecialSkillsIds[0]: no unit skill
// with id 17"), or an empty text when the configuration holds together.
std::string FindBrokenReference(const GameConfig& config);

}  // namespace Quillmoor::Lanefall
