#pragma once
// The grid kit's text output: the one routine through which the grid's cells and the graphics
// layer's formatted text draw their texts, so that both look the same. It takes the one-line texts
// that its callers pass with DrawText's flags (alignment, vertical centring, ellipses, no prefix,
// reading order, DT_CALCRECT) and draws them through DrawTextW: a text is always one line, its line
// ends drawn as spaces. Answers what DrawTextW answers.

#include "platform/gdi/handles/GdiTypes.h"

int GridDrawText(HDC dc, LPCWSTR text, int count, RECT& rect, UINT format);
