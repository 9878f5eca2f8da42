#include "platform/ui/dialogs/ColorDialog.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/GdiHandleTable.h"
#include "platform/ui/BackEnd.h"
#include "platform/ui/DialogItems.h"
#include "platform/ui/DialogManager.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Invalidation.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/WindowMessages.h"
#include "platform/ui/WindowProcedure.h"
#include "platform/ui/WindowStyles.h"
#include "platform/ui/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/LayerTexts.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <string>

namespace {

// In dialog units.
constexpr int kCellWidth = 14;
constexpr int kCellHeight = 11;
constexpr int kCellStep = 16;
constexpr int kCellRowStep = 13;
constexpr int kPickerMargin = 7;
constexpr int kColumns = 8;
constexpr int kPreviewId = 0x460;

struct ColourPicking {
    CHOOSECOLORW* choice = nullptr;
    COLORREF current = 0;
    int nextCustom = 0;
    bool showingChannels = false;  // the edits are being set, not typed in
};

ColourPicking* PickingOf(HWND dialog)
{
    return reinterpret_cast<ColourPicking*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
}

// Nothing for an id that is no cell.
std::optional<COLORREF> CellColour(const ColourPicking& picking, int id)
{
    if (id >= kColorBasicFirstId && id < kColorBasicFirstId + kColorBasicCount)
        return BasicColor(id - kColorBasicFirstId);
    if (id >= kColorCustomFirstId && id < kColorCustomFirstId + kColorCustomCount)
        return picking.choice->lpCustColors[id - kColorCustomFirstId];
    if (id == kPreviewId)
        return picking.current;
    return std::nullopt;
}

void AddCells(DialogTemplate& made, int firstId, int count, int top)
{
    for (int index = 0; index < count; ++index) {
        const DWORD group = index == 0 ? WS_GROUP : 0;
        made.items.push_back({firstId + index, kButtonClassName, kPickerMargin + (index % kColumns) * kCellStep,
            top + (index / kColumns) * kCellRowStep, kCellWidth, kCellHeight,
            WS_VISIBLE | WS_TABSTOP | group | BS_OWNERDRAW, 0, L""});
    }
}

// The cells at the left, with CC_FULLOPEN the colour's channels and its preview at the right.
DialogTemplate PickerTemplate(HWND owner, DWORD flags)
{
    const bool full = (flags & CC_FULLOPEN) != 0;
    const int cellsWidth = kColumns * kCellStep;
    const int customTop = 16 + 6 * kCellRowStep + 12;
    const int buttonsTop = customTop + 2 * kCellRowStep + 6;
    DialogTemplate made = LayerDialogTemplate(owner, std::wstring(LayerTextOf(LayerText::Colour)),
        kPickerMargin + cellsWidth + (full ? 100 : kPickerMargin), buttonsTop + 14 + kPickerMargin);
    AddLayerLabel(made, LayerText::BasicColours, kPickerMargin, 5, cellsWidth);
    AddCells(made, kColorBasicFirstId, kColorBasicCount, 16);
    AddLayerLabel(made, LayerText::CustomColours, kPickerMargin, customTop - 11, cellsWidth);
    AddCells(made, kColorCustomFirstId, kColorCustomCount, customTop);
    if (full) {
        const int x = kPickerMargin + cellsWidth + 8;
        made.items.push_back({kPreviewId, kButtonClassName, x, 16, 84, 30, WS_VISIBLE | WS_DISABLED | BS_OWNERDRAW, 0, L""});
        const LayerText channels[] = {LayerText::Red, LayerText::Green, LayerText::Blue};
        for (int index = 0; index < 3; ++index) {
            const int y = 54 + index * 18;
            AddLayerLabel(made, channels[index], x, y + 2, 36);
            made.items.push_back({kColorRedId + index, kEditClassName, x + 40, y, 36, 12,
                WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_NUMBER, 0, L""});
        }
        made.items.push_back({kColorAddCustomId, kButtonClassName, x, customTop, 84, 14,
            WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, 0, std::wstring(LayerTextOf(LayerText::AddToCustomColours))});
    }
    const int okX = made.cx - kPickerMargin - 2 * 50 - 4;
    made.items.push_back({IDOK, kButtonClassName, okX, buttonsTop, 50, 14,
        WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_DEFPUSHBUTTON, 0, std::wstring(LayerTextOf(LayerText::Ok))});
    made.items.push_back({IDCANCEL, kButtonClassName, okX + 54, buttonsTop, 50, 14, WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
        0, std::wstring(LayerTextOf(LayerText::Cancel))});
    return made;
}

void ShowChannels(HWND dialog, ColourPicking& picking)
{
    picking.showingChannels = true;
    const BYTE values[] = {GetRValue(picking.current), GetGValue(picking.current), GetBValue(picking.current)};
    for (int index = 0; index < 3; ++index)
        SetDlgItemTextW(dialog, kColorRedId + index, std::to_wstring(values[index]).c_str());
    picking.showingChannels = false;
}

void Choose(HWND dialog, ColourPicking& picking, COLORREF colour)
{
    picking.current = colour;
    ShowChannels(dialog, picking);
    // The mark moves to the cells of the colour.
    InvalidateRect(dialog, nullptr, FALSE);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, FALSE);
}

BYTE ChannelOf(HWND dialog, int id)
{
    wchar_t text[8] = {};
    GetDlgItemTextW(dialog, id, text, 8);
    return static_cast<BYTE>(std::clamp<long>(std::wcstol(text, nullptr, 10), 0, 255));
}

// A cell in its colour, framed in black when it holds the colour chosen.
void DrawCell(const ColourPicking& picking, const DRAWITEMSTRUCT& item)
{
    const auto colour = CellColour(picking, static_cast<int>(item.CtlID));
    if (!colour)
        return;
    const HBRUSH fill = CreateSolidBrush(*colour);
    FillRect(item.hDC, &item.rcItem, fill);
    DeleteObject(fill);
    const HBRUSH frame = CreateSolidBrush(RGB(0, 0, 0));
    FrameRect(item.hDC, &item.rcItem, frame);
    if (*colour == picking.current && item.CtlID != kPreviewId) {
        RECT inner = item.rcItem;
        inner.left += 1;
        inner.top += 1;
        inner.right -= 1;
        inner.bottom -= 1;
        FrameRect(item.hDC, &inner, frame);
    }
    DeleteObject(frame);
}

void OnCommand(HWND dialog, ColourPicking& picking, int id, int code)
{
    if (id == IDOK) {
        picking.choice->rgbResult = picking.current;
        EndDialog(dialog, IDOK);
    } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    } else if (id == kColorAddCustomId) {
        picking.choice->lpCustColors[picking.nextCustom] = picking.current;
        picking.nextCustom = (picking.nextCustom + 1) % kColorCustomCount;
        Choose(dialog, picking, picking.current);
    } else if (id >= kColorRedId && id <= kColorBlueId) {
        if (code == EN_CHANGE && !picking.showingChannels) {
            picking.current
                = RGB(ChannelOf(dialog, kColorRedId), ChannelOf(dialog, kColorGreenId), ChannelOf(dialog, kColorBlueId));
            InvalidateRect(GetDlgItem(dialog, kPreviewId), nullptr, FALSE);
        }
    } else if (const auto colour = CellColour(picking, id); colour && code == BN_CLICKED) {
        Choose(dialog, picking, *colour);
    }
}

INT_PTR PickerProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        ShowChannels(dialog, *reinterpret_cast<ColourPicking*>(lParam));
        return TRUE;
    }
    ColourPicking* picking = PickingOf(dialog);
    if (!picking)
        return FALSE;
    if (message == WM_DRAWITEM) {
        DrawCell(*picking, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message == WM_COMMAND) {
        OnCommand(dialog, *picking, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}

BYTE Mixed(int channel, int toward, int percent)
{
    return static_cast<BYTE>(channel + (toward - channel) * percent / 100);
}

}  // namespace

COLORREF BasicColor(int index)
{
    const int column = index % kColumns;
    const int row = index / kColumns;
    if (row >= 5) {
        const auto grey = static_cast<BYTE>(column * 255 / (kColumns - 1));
        return RGB(grey, grey, grey);
    }
    // Red, orange, yellow, green, cyan, blue, violet and magenta at full strength.
    static const COLORREF kHues[kColumns] = {RGB(255, 0, 0), RGB(255, 128, 0), RGB(255, 255, 0), RGB(0, 255, 0),
        RGB(0, 255, 255), RGB(0, 0, 255), RGB(128, 0, 255), RGB(255, 0, 255)};
    // Two rows toward white, the pure hue, two rows toward black.
    static const int kTowardWhite[5] = {60, 30, 0, 0, 0};
    static const int kTowardBlack[5] = {0, 0, 0, 30, 60};
    const COLORREF hue = kHues[column];
    const int toward = kTowardWhite[row] ? 255 : 0;
    const int percent = kTowardWhite[row] ? kTowardWhite[row] : kTowardBlack[row];
    return RGB(Mixed(GetRValue(hue), toward, percent), Mixed(GetGValue(hue), toward, percent),
        Mixed(GetBValue(hue), toward, percent));
}

BOOL ShowColorDialog(CHOOSECOLORW& choice)
{
    if (!choice.lpCustColors || !BackEnd::Current().SomeoneAnswers())
        return FALSE;
    ColourPicking picking;
    picking.choice = &choice;
    picking.current = (choice.Flags & CC_RGBINIT) ? choice.rgbResult : RGB(0, 0, 0);
    const INT_PTR answer = DialogBoxFromTemplate(PickerTemplate(choice.hwndOwner, choice.Flags), choice.hwndOwner, PickerProcedure,
        reinterpret_cast<LPARAM>(&picking));
    return answer == IDOK ? TRUE : FALSE;
}
