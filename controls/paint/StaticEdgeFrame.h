#pragma once

class CWnd;

// The one-pixel frame in the theme's line colour that the program's controls paint over the
// window's edge in place of the system's sunken static edge; nothing without WS_EX_STATICEDGE.
void PaintStaticEdgeFrame(CWnd& window);
