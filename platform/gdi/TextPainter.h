#pragma once
// Puts a line of text on a device context's page: its box, as wide as the line's advance and as high
// as the font's cell, lies at an offset from a reference point along the baseline's own axes and
// turns about that point by the font's angle. The glyphs blend in the text colour; an opaque
// background fills the box first. The glyphs' coverage is kept per thread, bounded, for each line and
// placement that was drawn, since it does not depend on where on the page the line goes.

#include "platform/gdi/handles/GdiTypes.h"

#include <memory>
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

// The line must have been laid out in the font.
void PaintTextLine(DeviceContext& context, const ResolvedFont& font, const std::shared_ptr<const TextLine>& line,
    const TextPlacement& place);
