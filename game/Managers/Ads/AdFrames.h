// The house ad's video frames, decoded only while an ad is on screen and freed when it closes:
// twenty full-size pictures are too much to decode at start-up and to keep for a run that may never
// show an ad. They go through a resource cache of their own, mounted on the game's resource roots,
// so that dropping them really frees them (the game's shared cache keeps what it loaded for good).
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Resources;
struct Sprite;
}  // namespace engine

namespace Quillmoor::Lanefall {

class AdFrames {
public:
    static constexpr int Count = 20;
    static constexpr const char* kPath = "Images/Ads/HouseAd_";

    AdFrames();
    ~AdFrames();
    AdFrames(const AdFrames&) = delete;
    AdFrames& operator=(const AdFrames&) = delete;

    // Frame `index` (0-based, clamped to the last), decoded on its first use since the last Release;
    // none when the picture is missing (logged once).
    std::shared_ptr<engine::Sprite> Get(int index);
    // Lets go of every decoded frame.
    void Release();
    // Frames decoded and held now.
    int Held() const;

private:
    std::unique_ptr<engine::Resources> _resources;
    std::vector<std::shared_ptr<engine::Sprite>> _frames;
    std::vector<bool> _missing;
};

}  // namespace Quillmoor::Lanefall
