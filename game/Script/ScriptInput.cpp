/*
 * Keeps queued feeds in per-frame buckets and replays the front bucket after the real source on
 * each poll.
 */
#include "game/Script/ScriptInput.h"

#include "engine/platform/Input.h"

namespace Quillmoor::Lanefall {

ScriptInput::ScriptInput(std::unique_ptr<engine::IInputSource> source) : _source(std::move(source)) {}

void ScriptInput::Queue(Feed feed, int framesLater) {
    size_t frame = static_cast<size_t>(framesLater < 0 ? 0 : framesLater);
    if (_frames.size() <= frame) _frames.resize(frame + 1);
    _frames[frame].push_back(std::move(feed));
}

void ScriptInput::Poll(engine::Input& input) {
    if (_source) _source->Poll(input);
    else input.BeginFrame();
    if (_frames.empty()) return;
    // The bucket is taken out before its feeds run, so input queued by a feed waits for a later
    // poll.
    std::vector<Feed> due = std::move(_frames.front());
    _frames.pop_front();
    for (const Feed& feed : due) feed(input);
}

}  // namespace Quillmoor::Lanefall
