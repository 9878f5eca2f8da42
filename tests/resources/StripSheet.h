#pragma once
// One picture of many icon strips and cursors, each drawn as it is stored, over a ground so that its
// transparent parts show, under a caption that names it: how the program's pictures are looked over
// after a change.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/pixels/PixelImage.h"
#include "platform/win/BaseTypes.h"

#include <string>
#include <vector>

inline constexpr COLORREF kStripSheetGround = RGB(222, 226, 231);

struct StripSheetEntry {
    std::wstring caption;
    const ArgbImage* picture;  // straight ARGB, as strips and cursors decode
    COLORREF ground = kStripSheetGround;
};

// The entries one below the other, in their order.
PixelImage DrawStripSheet(const std::vector<StripSheetEntry>& entries);
