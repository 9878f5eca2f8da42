#pragma once
// Puts a line of text on a device context's page: its box, as wide as the line's advance and as high
// as the font's cell, lies at an offset from a reference point along the baseline's own axes and
// turns about that point by the font's angle. The glyphs blend in the text colour; an opaque
// background fills the box first.

#include "platform/gdi/GdiTypes.h"

#include <optional>
#include <vector>

class DeviceContext;
class ResolvedFont;
class TextLine;

struct TextPlacement {
    POINT reference;          // on the page
    POINT boxOffset;          // of the box's top left corner from the reference, before turning
    std::optional<RECT> clip;  // on the page
    bool opaque = false;
    std::vector<int> advances;  // of each character on the page; none: the line's own
};

void PaintTextLine(DeviceContext& context, const ResolvedFont& font, const TextLine& line, const TextPlacement& place);
