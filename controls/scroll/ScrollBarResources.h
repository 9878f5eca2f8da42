#pragma once
// What the themed scroll bars and the message view's own scroll parts draw with: the arrow strip
// 20977 in the glyph colours of the moment, and the cursors over and dragging a thumb.

#include "platform/mfc/controls/ImageList.h"
#include "platform/win/BaseTypes.h"

// The arrow strip: twelve 16 x 16 chevrons, silver transparent.
inline constexpr UINT kScrollArrowsBitmapId = 20977;
inline constexpr WORD kScrollThumbCursorId = 20130;
inline constexpr WORD kScrollDragCursorId = 20974;

// The arrow strip with its black drawn in the glyph colour and its grey in the second colour.
void BuildScrollArrowImages(CImageList& images, COLORREF glyph, COLORREF grey);
// Each loaded once for the process.
HCURSOR ScrollThumbCursor();
HCURSOR ScrollDragCursor();
