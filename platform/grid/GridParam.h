#pragma once
// The grid kit's parameter object: the settings of one grid that its owner sets before the
// initial update, each with the default it has when the owner leaves it.

#include "platform/win/BaseTypes.h"

enum : UINT {
    // Selection modes: a press selects its whole row, one row at a time; or Ctrl and Shift add and
    // extend whole rows.
    kGridSelectSingleRow = 0x1,
    kGridSelectMultiRow = 0x2,
};

enum : int {
    kGridShowCurrentCell = 0,
    kGridHideCurrentCell = 1,
    kGridHideCurrentCellWithoutFocus = 2,
};

enum : UINT {
    // A scroll bar's setting: 0 shows no bar; with the page bit, the range's page is the rows (or
    // columns) that lie past the maximum.
    kGridScrollBar = 0x1,
    kGridScrollPage = 0x8,
};

enum : UINT {
    // Pasted cells start below the header rows and right of the header columns.
    kGridClipBelowHeaders = 0x8,
    // The kit's own clipboard format, and a pasted block that grows the grid: accepted and ignored,
    // as the grid pastes only text and cuts a block off at its last row and column.
    kGridClipOwnFormat = 0x10,
    kGridClipGrow = 0x20,
    kGridClipUnicodeText = 0x200,
    kGridClipCutOff = 0x400,
};

class CGXGridParam {
public:
    // kGridSelect... bits.
    UINT m_selectionMode = 0;
    // kGridShowCurrentCell, kGridHideCurrentCell or kGridHideCurrentCellWithoutFocus.
    int m_hideCurrentCell = kGridHideCurrentCellWithoutFocus;
    // The static control shows a cell's stored value instead of the control's text of it.
    bool m_bDisplayRawValue = false;
    // A cell paints no background unless the drawing asks to erase.
    bool m_bTransparentBackground = false;
    // The area beyond the last row and column keeps what lies there.
    bool m_bLeaveBackground = false;
    // Refuses every store of a text into a cell.
    bool m_bReadOnly = false;
    // The grid scrolls while the thumb is dragged, not only when it is let go.
    bool m_bLiveThumbTracking = true;
    // kGridScroll... bits per bar.
    UINT m_verticalScroll = kGridScrollBar;
    UINT m_horizontalScroll = kGridScrollBar;
    // kGridClip... bits.
    UINT m_clipboardFlags = kGridClipBelowHeaders | kGridClipOwnFormat | kGridClipGrow;
    // A cut or copy that a paste in the same grid turns into a move or copy of the cells themselves:
    // accepted and always off, as every paste stores the clipboard's text.
    bool m_bDirectCutPaste = false;
    bool m_bDirectCopyPaste = false;
    // The whole grid is drawn into one memory context and copied to the window once.
    bool m_bDrawOffScreen = false;
};
