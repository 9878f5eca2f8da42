#pragma once
// Balloons: a short text in a speech bubble pointing at a rectangle, with an icon and up to two
// buttons, made for one message and left to delete itself when it closes. A balloon shown once
// carries "Got it"; once pressed, the profile's section "GotIt" keeps that balloon's id and it is
// never shown again for this user. The other buttons post WM_APP_TIP_COMMAND to the owner.
//
// Anchors are in screen coordinates; a null one is the cursor's position. The pointer side and the
// anchor flags are CCtrlTip's; an icon phrase of 0 is "Information", and "Here." shows a picture
// pointing at the anchor instead. Every function runs on the UI thread of the owner window.

#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "vocabulary/GrfxImage.h"

struct TipButton {
    CString text;  // empty: no button
    CGrfxImage image;
    UINT command = 0;
};

void ShowTipEx(const CString& text, const RECT* anchor, int autoHide, int pointerSide, UINT iconPhrase, HWND owner,
    int anchorFlags, const TipButton& first, int tipId, const TipButton& second, int value);
void ShowTip(const CString& text, const RECT* anchor, int autoHide, int pointerSide, UINT iconPhrase, HWND owner);
void ShowTipAtWindow(const CString& text, HWND window, int autoHide, int pointerSide, UINT iconPhrase);
void ShowTipWithButton(const CString& text, const RECT* anchor, int autoHide, int pointerSide, HWND owner,
    UINT iconPhrase, const CString& buttonText, const CGrfxImage& buttonImage, UINT command);
void ShowTipAtPoint(const CString& text, POINT point, HWND owner, int autoHide, int anchorFlags);
// At the point, without buttons, with the pointer side, icon and anchor flags as given.
void ShowTipAt(const CString& text, POINT point, int autoHide, int pointerSide, UINT iconPhrase, HWND owner,
    int anchorFlags);
// False, and nothing made, once the user has dismissed the tip id.
bool ShowTipOnce(const CString& text, const RECT* anchor, int autoHide, int pointerSide, HWND owner, UINT iconPhrase,
    int tipId, const CString& buttonText, const CGrfxImage& buttonImage, UINT command);
bool ShowTipOnceAtWindow(
    const CString& text, HWND window, int autoHide, int pointerSide, HWND owner, UINT iconPhrase, int tipId);
// Remembers only a dismissal: an id not dismissed is read from the profile again at every call.
bool IsTipDismissed(int tipId);
// The user's "Got it", kept in the profile for this and later runs.
void RecordTipDismissed(int tipId);
// Closes the current tip at once, without fading, from any UI thread.
void HideTip();
