#pragma once
// The face that drop fields, date pickers and combo boxes share: a field in two frames with rounded
// corners and, inside the inner frame at one end, the drop button, framed, bevelled and filled, with
// its chevron; the field's height and where its text goes. Each control fills its field first and
// draws its own text after.

#include "platform/mfc/values/Rect.h"
#include "platform/win/BaseTypes.h"

class CGrfxDC;

struct DropFieldLook {
    COLORREF field = 0;   // the outer frame, the rounded corners and the bevel's light edge
    COLORREF frame = 0;   // the inner frame and the button's
    COLORREF button = 0;  // the button's face and the bevel's dark edge
    COLORREF arrow = 0;
    bool framed = true;         // a hovered field shows its highlight instead of the frames
    bool bevelled = true;
    bool buttonLeft = false;
    bool roundButtonSide = true;  // false: the button's frame squares the corners on its side
};

// The height of a one-line drop field; the colour picker's button is as high, to line up with them.
int DropFieldHeight();
// Returns the drop button's rectangle, its frame included.
CRect DrawDropFieldFace(CGrfxDC& dc, const CRect& client, const DropFieldLook& look);
// Where the field's text goes: inside the client area by the inset, short of the drop button.
CRect DropFieldTextRect(const CRect& client, CSize inset, bool buttonLeft);
