#pragma once
// The theme background of dialogs, form views and dialog bars: the window colour, and under a
// captioned dialog's buttons a band in the frame colour that ends in a gradient. A child that paints
// the background behind itself passes its own rectangle as the offset, so that the pattern lines up
// with its parent's. While the layout resizer sizes a window, the band stays where the size-move
// loop found it until the loop ends.

#include "platform/gdi/handles/GdiTypes.h"
#include "platform/ui/WindowTypes.h"

class CDC;
class CWnd;

// The window being resized by the layout resizer, and its client rectangle when the resizing began;
// the resizer records it when the size-move loop begins and clears it when the loop ends.
void SetResizingWindow(HWND window, const RECT& client);
void ClearResizingWindow();
// The client rectangle recorded for the window, when it is the one being resized.
bool ResizingClient(HWND window, RECT& client);

// The band only for a window with WS_CAPTION and when asked; its height is UiHelpMargin.
void PaintDialogBackground(HWND window, bool drawBand, CDC* dc, RECT area, RECT offset);

// The control colours of the base windows: edits in slot 16 on white; other statics in slot 8 on the
// window brush, a read-only or disabled edit of a dialog (staticEditsOnWhite) on white. Null for the
// other kinds, which keep the framework's answer.
HBRUSH BaseControlColor(CDC* dc, CWnd* control, UINT kind, bool staticEditsOnWhite);
