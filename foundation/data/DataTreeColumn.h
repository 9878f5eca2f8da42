#pragma once
// One column of a tree model: its header, its share of the width, how its cells are edited, and which
// property of the row's object it shows.

#include "foundation/color/DataColor.h"
#include "foundation/data/DataStringID.h"
#include "platform/win/BaseTypes.h"

struct CDataTreeColumn {
    CDataStringID title;  // read when shown, so a phrase follows the language
    int width = -1;       // pixels; -1: automatic
    int widthShare = -1;  // percent of the item area when the control sizes its columns; -1: none
    int alignment = 0;    // 0 left, 1 right, 2 centre
    int editKind = 0;
    bool textFromOwner = false;  // every cell asks the owner for its text
    DWORD choiceMode = 0;        // header check mark and choice rows, applied when a control attaches
    CDataColor color;            // background; the default colour means none
    bool bold = false;
    int horizontalInset = 2;  // pixels off each side before the text is drawn
    int verticalInset = 0;
    int alternateId = -1;  // a second identifier some owners match
    int property = 0;      // 26: the image column
    int subProperty = 246; // the property of a referenced object shown; 246: its name
    int columnId = -1;
    BYTE option = 0;  // the owner's; nothing else reads it
    bool hidden = false;  // when a control attaches
};
