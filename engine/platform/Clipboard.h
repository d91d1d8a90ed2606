// The text clipboard that input fields copy to and paste from. A window's input source gives the
// system clipboard; headless runs and tests use MemoryClipboard, which lives in the process.
#pragma once
#include <string>

namespace engine {

class IClipboard {
public:
    virtual ~IClipboard() = default;
    // UTF-8; empty when the clipboard holds no text.
    virtual std::string GetText() const = 0;
    virtual void SetText(const std::string& utf8) = 0;
};

}  // namespace engine
