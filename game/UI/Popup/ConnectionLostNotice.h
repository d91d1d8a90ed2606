// The notice an online match ends with when its room connection is gone for good: the info popup
// with this title and text (both through the localization table).
#pragma once

namespace Quillmoor::Lanefall {

class ConnectionLostNotice {
public:
    // Draws it; nothing without a running App.
    static void Draw();
};

}  // namespace Quillmoor::Lanefall
