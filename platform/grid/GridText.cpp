/*
 * Adds DT_SINGLELINE to the caller's flags and hands the text to DrawTextW.
 */
#include "platform/grid/GridText.h"

#include "platform/gdi/DrawText.h"

int GridDrawText(HDC dc, LPCWSTR text, int count, RECT& rect, UINT format)
{
    return DrawTextW(dc, text, count, &rect, format | DT_SINGLELINE);
}
