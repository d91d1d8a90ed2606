// The system clipboard through SDL. SDL reaches it only while its video subsystem runs (a
// window); without it the text stays in the process, so copy and paste still work together.
#pragma once
#include <string>

#include "engine/platform/Clipboard.h"

namespace engine {

class SdlClipboard : public IClipboard {
public:
    std::string GetText() const override;
    void SetText(const std::string& utf8) override;

private:
    std::string local_;
};

}  // namespace engine
