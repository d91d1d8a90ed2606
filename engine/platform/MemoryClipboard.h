// A clipboard that lives in the process: what SetText stores, GetText returns.
#pragma once
#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

class MemoryClipboard : public IClipboard {
public:
    std::string GetText() const override { return text_; }
    void SetText(const std::string& utf8) override { text_ = utf8; }

private:
    std::string text_;
};

}  // namespace engine
