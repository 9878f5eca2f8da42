#pragma once
// A dialog's controls by their ids: their texts and the messages sent to them.

#include "platform/ui/WindowTypes.h"

#include <vector>

// The dialog's controls in their order, which is the template's.
std::vector<HWND> DialogControls(HWND dialog);

// FALSE when the dialog has no control of the id.
BOOL SetDlgItemTextW(HWND dialog, int id, LPCWSTR text);
// As GetWindowText of the control; 0, with an empty text in the buffer, when there is no control of
// the id.
UINT GetDlgItemTextW(HWND dialog, int id, LPWSTR buffer, int capacity);
// 0 when there is no control of the id.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam);
