#pragma once
// Paths shortened for display with "..." in place of folders from their middle. The root and the
// folders nearest it stay as long as there is room, and the file name always: "\home\user\...\a.txt".
// When not even the root, "...\" and the name fit, the root goes ("...\a.txt"); when the name alone
// does not fit, it is cut at its end ("a-long-na..."). A path that fits stays as it is.

#include "platform/gdi/handles/GdiTypes.h"

// Shortens the path in place (a buffer of MAX_PATH characters) to fit the width in pixels in the
// font of the context (the screen's when null), measured as DrawText measures one line. FALSE for
// a null path.
BOOL PathCompactPathW(HDC dc, LPWSTR path, UINT width);

// The path shortened to fit maxCharacters, its terminator included, into out. FALSE for null
// arguments, no room or flags other than 0.
BOOL PathCompactPathExW(LPWSTR out, LPCWSTR path, UINT maxCharacters, DWORD flags);
