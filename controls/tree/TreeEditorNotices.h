#pragma once
// What the tree's in-place editors tell the tree, which is always their parent.

#include "platform/win/BaseTypes.h"

class CWnd;

// wParam the editor's id.
void TellTree(CWnd& editor, UINT message, LPARAM lParam);
// WM_CAPTURECHANGED, lParam the window that takes the capture from the editor (null for none).
void TellTreeOfCapture(CWnd& editor, CWnd* capturing);
