// Rich text as Text shows it: "<color=#RRGGBB>", "<color=#RRGGBBAA>" or "<color=red>" (quotes
// around the value allowed) colour the text up to the matching "</color>"; colour tags nest.
// Everything else stays literal: other tags, a "</color>" with nothing open, a colour that does
// not parse. A tag left open colours the text to its end.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/UIDraw.h"

namespace engine {

class RichText {
public:
    // The runs of `text`, untagged parts in `baseColor`; adjacent runs of one colour are merged and
    // empty runs dropped.
    static std::vector<TextRun> Parse(const std::string& text, Color baseColor);
    // The text without its colour tags.
    static std::string Strip(const std::string& text);
};

}  // namespace engine
