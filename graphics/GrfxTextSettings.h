#pragma once
// What printing, exporting and the grid set for their thread and the formatted-text layout reads: the
// minimum font size, a size delta, a font that replaces every section's, an override of word wrap, and
// the frame thickness of sections with a background. The application shell keeps them in its thread
// globals and installs the lookup; until then, and on threads without an application thread, each
// thread reads a block of the defaults of its own. The extent buffer is always the calling thread's own,
// so that threads that read one block never write each other's extents.

#include "foundation/color/DataColor.h"
#include "graphics/GrfxFontDesc.h"

#include <span>

struct CGrfxTextSettings {
    bool minimumSizeSet = false;
    int minimumSize = 65;  // tenths of a point
    int sizeDelta = 0;     // tenths of a point
    bool replaceFont = false;
    CGrfxFontDesc replacement;
    bool wordWrapOverride = false;
    bool wordWrap = false;
    int frameThickness = 1;  // pixels
    bool turnNarrowTexts = true;  // read by the grid's inner cells, not by graphics
    // The borders of the grid's inner cells, set by their text cell for one drawing.
    int laneBorderWidth = 1;  // pixels
    CDataColor laneBorderColor{5, 0};
};

class CGrfxTextSettingsLookup {
public:
    virtual ~CGrfxTextSettingsLookup() = default;
    // The calling thread's block, null for a thread without one.
    virtual CGrfxTextSettings* GetThreadTextSettings() = 0;
};

// The lookup stays the caller's; null takes it away again.
void SetGrfxTextSettingsLookup(CGrfxTextSettingsLookup* lookup);
CGrfxTextSettings& GetGrfxTextSettings();
// 2048 ints for the character extents of one layout.
std::span<int> GetGrfxExtentBuffer();
