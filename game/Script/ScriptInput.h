// The engine's input source with a script's input laid over it: each frame the real source (the
// window's events, or the headless one) is polled first, then the events the script queued for
// that frame are fed, so they reach the EventSystem and every behaviour's Update exactly as a
// person's would.
#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "engine/platform/InputSource.h"

namespace Quillmoor::Lanefall {

class ScriptInput : public engine::IInputSource {
public:
    using Feed = std::function<void(engine::Input&)>;
    // `source` may be null: then only the script's events come in.
    explicit ScriptInput(std::unique_ptr<engine::IInputSource> source);

    // Events for the next frame polled, or `framesLater` frames after it.
    void Queue(Feed feed, int framesLater = 0);
    // True when everything queued has been fed.
    bool Idle() const { return _frames.empty(); }
    void Poll(engine::Input& input) override;

private:
    std::unique_ptr<engine::IInputSource> _source;
    std::deque<std::vector<Feed>> _frames;
};

}  // namespace Quillmoor::Lanefall
