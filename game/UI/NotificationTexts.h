// The texts of the desktop notifications and of the question that permits them: localization keys
// (the English text), kept with the screens' texts because the player reads them as the game's.
#pragma once

namespace Quillmoor::Lanefall::NotificationTexts {

inline constexpr const char* kPermissionTitle = "Notifications";
inline constexpr const char* kPermissionQuestion =
    "Let Lanefall tell you when a free spin is ready, a system message arrives or an opponent is found while you are away?";
inline constexpr const char* kSpinReadyTitle = "Free spin ready";
inline constexpr const char* kSpinReadyBody = "The wheel of fortune is ready to spin again.";
inline constexpr const char* kSystemMessageTitle = "New message";
inline constexpr const char* kOpponentFoundTitle = "Opponent found";
// {0}: the opponent's name as its player wrote it.
inline constexpr const char* kOpponentFoundBody = "{0} has joined. The battle is about to begin!";

}  // namespace Quillmoor::Lanefall::NotificationTexts
