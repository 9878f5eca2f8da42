#pragma once
// What the computed quantity columns of collections' trees ask of the calling thread's timetable view:
// the text of an object's column over the view's selection, with its quantity settings, and the
// drawing of such a cell as a quantity bar. The view and the texts are above the object core;
// start-up installs the lookup of the calling thread's view, tests install their own.

#include "foundation/data/DataObjStr.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CGrfxDC;
class CObj;

class CObjQuantityView {
public:
    // The text of the object's computed column and, as its number, the value it sorts by. Plain text is
    // the quantity alone; otherwise a line feed and the percentage follow it (the bar's form). The
    // counting mode goes to the object's quantity operations; the text property names referenced
    // objects. An empty text for a property the column has nothing to show for.
    virtual CDataObjStr FormatObjectQuantities(CObj& obj, int propId, bool plainText, int countingMode,
                                               int textPropId) = 0;
    // Draws the cell's text (the bar's form) into the rectangle; false leaves the drawing to the tree.
    virtual bool DrawObjectQuantities(CObj& obj, int propId, const CString& text, CGrfxDC* dc, const RECT& cell,
                                      int alignment) = 0;

protected:
    ~CObjQuantityView() = default;
};

using CObjQuantityViewLookup = CObjQuantityView* (*)();

// Null removes the lookup.
void SetQuantityViewLookup(CObjQuantityViewLookup lookup);
// Null without a lookup or without a view.
CObjQuantityView* GetCurrentQuantityView();
