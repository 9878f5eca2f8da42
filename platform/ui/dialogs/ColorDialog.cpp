#include "platform/ui/dialogs/ColorDialog.h"

#include "platform/gdi/Blits.h"
#include "platform/gdi/Brush.h"
#include "platform/gdi/pixels/DibFormat.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/Edit.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/ColorHls.h"
#include "platform/ui/dialogs/LayerTexts.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <cwchar>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr int kColumns = 8;
constexpr int kPreviewId = 0x460;
// Where the template's right part starts, in dialog units.
constexpr int kRightPartX = 143;
// The field shows its hues and saturations at the middle luminance.
constexpr int kFieldLuminance = kHlsMaximum / 2;

struct ColourPicking {
    CHOOSECOLORW* choice = nullptr;
    COLORREF current = 0;
    // Kept beside the colour: a grey or a colour typed as red, green and blue has no one hue to find back.
    ColorHls hls;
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

// The template of the layer, without its right part when the dialog is not fully open.
std::optional<DialogTemplate> PickerTemplate(HWND owner, DWORD flags)
{
    auto made = LoadLayerDialogTemplate(owner, kColorDialogTemplateId);
    if (!made || (flags & CC_FULLOPEN))
        return made;
    std::erase_if(made->items, [](const DialogItemTemplate& item) { return item.x >= kRightPartX; });
    made->cx = kRightPartX - 1;
    return made;
}

int ValueOf(const ColourPicking& picking, int id)
{
    switch (id) {
    case kColorHueId: return picking.hls.hue;
    case kColorSaturationId: return picking.hls.saturation;
    case kColorLuminanceId: return picking.hls.luminance;
    case kColorRedId: return GetRValue(picking.current);
    case kColorGreenId: return GetGValue(picking.current);
    default: return GetBValue(picking.current);
    }
}

// The edits given, while the ones typed in stay as typed.
void ShowValues(HWND dialog, ColourPicking& picking, std::initializer_list<int> ids)
{
    picking.showingChannels = true;
    for (const int id : ids)
        SetDlgItemTextW(dialog, id, std::to_wstring(ValueOf(picking, id)).c_str());
    picking.showingChannels = false;
}

void ShowChannels(HWND dialog, ColourPicking& picking)
{
    ShowValues(dialog, picking, {kColorHueId, kColorSaturationId, kColorLuminanceId, kColorRedId, kColorGreenId, kColorBlueId});
}

void Repaint(HWND dialog)
{
    // The marks move to the cells of the colour and in the field and bar.
    InvalidateRect(dialog, nullptr, FALSE);
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        InvalidateRect(child, nullptr, FALSE);
}

void Choose(HWND dialog, ColourPicking& picking, COLORREF colour)
{
    picking.current = colour;
    picking.hls = HlsOfColor(colour, picking.hls.hue);
    ShowChannels(dialog, picking);
    Repaint(dialog);
}

void ChooseHls(HWND dialog, ColourPicking& picking, const ColorHls& hls)
{
    picking.hls = hls;
    picking.current = ColorOfHls(hls);
    ShowChannels(dialog, picking);
    Repaint(dialog);
}

int ChannelOf(HWND dialog, int id, int most)
{
    wchar_t text[8] = {};
    GetDlgItemTextW(dialog, id, text, 8);
    return std::clamp<int>(static_cast<int>(std::wcstol(text, nullptr, 10)), 0, most);
}

// Where the press that clicked the field or bar was, from 0 to the maximum across and up.
POINT PlaceOfClick(HWND control, int acrossMost, int upMost)
{
    const DWORD at = GetMessagePos();
    POINT point{static_cast<short>(LOWORD(at)), static_cast<short>(HIWORD(at))};
    ScreenToClient(control, &point);
    RECT area{};
    GetClientRect(control, &area);
    const int width = std::max<int>(1, area.right - 1);
    const int height = std::max<int>(1, area.bottom - 1);
    return POINT{std::clamp<int>(point.x * acrossMost / width, 0, acrossMost),
        std::clamp<int>(upMost - point.y * upMost / height, 0, upMost)};
}

// The hues across and the saturations down at the middle luminance, or the luminances up the bar
// of the colour's hue and saturation, each with a mark at the colour.
void DrawSpectrum(const ColourPicking& picking, const DRAWITEMSTRUCT& item)
{
    const int width = item.rcItem.right - item.rcItem.left;
    const int height = item.rcItem.bottom - item.rcItem.top;
    if (width <= 0 || height <= 0)
        return;
    const bool field = item.CtlID == static_cast<UINT>(kColorFieldId);
    std::vector<std::uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        const int up = kHlsMaximum - y * kHlsMaximum / std::max(1, height - 1);
        for (int x = 0; x < width; ++x) {
            const ColorHls hls = field
                ? ColorHls{x * (kHlsHueCount - 1) / std::max(1, width - 1), kFieldLuminance, up}
                : ColorHls{picking.hls.hue, up, picking.hls.saturation};
            const COLORREF colour = ColorOfHls(hls);
            pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)]
                = (std::uint32_t{GetRValue(colour)} << 16) | (std::uint32_t{GetGValue(colour)} << 8) | GetBValue(colour);
        }
    }
    BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    StretchDIBits(item.hDC, item.rcItem.left, item.rcItem.top, width, height, 0, 0, width, height, pixels.data(), &info,
        DIB_RGB_COLORS, SRCCOPY);
    const HBRUSH mark = CreateSolidBrush(RGB(0, 0, 0));
    const int markY = item.rcItem.top + (kHlsMaximum - (field ? picking.hls.saturation : picking.hls.luminance)) * (height - 1) / kHlsMaximum;
    if (field) {
        const int markX = item.rcItem.left + picking.hls.hue * (width - 1) / (kHlsHueCount - 1);
        const RECT across{markX - 4, markY, markX + 5, markY + 1};
        const RECT down{markX, markY - 4, markX + 1, markY + 5};
        FillRect(item.hDC, &across, mark);
        FillRect(item.hDC, &down, mark);
    } else {
        const RECT line{item.rcItem.left, markY, item.rcItem.right, markY + 1};
        FillRect(item.hDC, &line, mark);
    }
    DeleteObject(mark);
}

// The other model's edits follow the ones typed in.
void ShowOthers(HWND dialog, ColourPicking& picking, std::initializer_list<int> ids)
{
    ShowValues(dialog, picking, ids);
    for (const int id : {kPreviewId, kColorFieldId, kColorLuminanceBarId})
        InvalidateRect(GetDlgItem(dialog, id), nullptr, FALSE);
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
            picking.current = RGB(ChannelOf(dialog, kColorRedId, 255), ChannelOf(dialog, kColorGreenId, 255),
                ChannelOf(dialog, kColorBlueId, 255));
            picking.hls = HlsOfColor(picking.current, picking.hls.hue);
            ShowOthers(dialog, picking, {kColorHueId, kColorSaturationId, kColorLuminanceId});
        }
    } else if (id >= kColorHueId && id <= kColorLuminanceId) {
        if (code == EN_CHANGE && !picking.showingChannels) {
            picking.hls = ColorHls{ChannelOf(dialog, kColorHueId, kHlsHueCount - 1),
                ChannelOf(dialog, kColorLuminanceId, kHlsMaximum), ChannelOf(dialog, kColorSaturationId, kHlsMaximum)};
            picking.current = ColorOfHls(picking.hls);
            ShowOthers(dialog, picking, {kColorRedId, kColorGreenId, kColorBlueId});
        }
    } else if (id == kColorFieldId && code == BN_CLICKED) {
        const POINT at = PlaceOfClick(GetDlgItem(dialog, id), kHlsHueCount - 1, kHlsMaximum);
        ChooseHls(dialog, picking, ColorHls{at.x, picking.hls.luminance, at.y});
    } else if (id == kColorLuminanceBarId && code == BN_CLICKED) {
        const POINT at = PlaceOfClick(GetDlgItem(dialog, id), 0, kHlsMaximum);
        ChooseHls(dialog, picking, ColorHls{picking.hls.hue, at.y, picking.hls.saturation});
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
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item.CtlID == static_cast<UINT>(kColorFieldId) || item.CtlID == static_cast<UINT>(kColorLuminanceBarId))
            DrawSpectrum(*picking, item);
        else
            DrawCell(*picking, item);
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
    picking.hls = HlsOfColor(picking.current);
    const auto made = PickerTemplate(choice.hwndOwner, choice.Flags);
    if (!made)
        return FALSE;
    const INT_PTR answer
        = DialogBoxFromTemplate(*made, choice.hwndOwner, PickerProcedure, reinterpret_cast<LPARAM>(&picking));
    return answer == IDOK ? TRUE : FALSE;
}
