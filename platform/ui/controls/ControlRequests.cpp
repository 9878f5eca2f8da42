#include "platform/ui/controls/ControlRequests.h"

#include "platform/ui/OwnerDraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>

namespace {

constexpr int kTallestItem = 255;

}  // namespace

int MeasuredHeight(HWND control, UINT type, int item, ULONG_PTR data, int offered)
{
    MEASUREITEMSTRUCT measure;
    measure.CtlType = type;
    measure.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    measure.itemID = static_cast<UINT>(item);
    measure.itemHeight = static_cast<UINT>(offered);
    measure.itemData = data;
    if (const HWND parent = GetParent(control))
        SendMessage(parent, WM_MEASUREITEM, measure.CtlID, reinterpret_cast<LPARAM>(&measure));
    return std::clamp(static_cast<int>(measure.itemHeight), 1, kTallestItem);
}

void AskToDraw(HWND control, UINT type, int item, UINT state, HDC dc, const RECT& rect, ULONG_PTR data)
{
    DRAWITEMSTRUCT draw;
    draw.CtlType = type;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(control));
    draw.itemID = static_cast<UINT>(item);
    draw.itemAction = ODA_DRAWENTIRE;
    draw.itemState = state;
    draw.hwndItem = control;
    draw.hDC = dc;
    draw.rcItem = rect;
    draw.itemData = data;
    if (const HWND parent = GetParent(control))
        SendMessage(parent, WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}
