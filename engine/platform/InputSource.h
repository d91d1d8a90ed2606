// Where input comes from: SDL events in a window, a script in headless runs and tests. Polled by the
// Engine once per frame, before the behaviours' Update.
#pragma once

namespace engine {

class Input;

class IInputSource {
public:
    virtual ~IInputSource() = default;
    // Feeds this frame's pointer, touch, key and quit events into `input`.
    virtual void Poll(Input& input) = 0;
};

}  // namespace engine
