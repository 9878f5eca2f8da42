/*
 * Lets the user choose a font, its effects and a colour, starting from the caller's CHOOSEFONTW.
 * The dialog keeps a pointer to that structure in its user data; FillChooser sets the controls
 * from it, and from then on the controls alone hold the choice. Commands from them repaint the
 * sample, which reads the controls anew through ChosenFont and ChosenColour. OK reads them the
 * same way and writes the result to the caller's structure, while Cancel leaves it as it was.
 */
#include "platform/ui/dialogs/FontDialog.h"

#include "platform/gdi/DcAttributes.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/FontFamilies.h"
#include "platform/gdi/FontStandIns.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/dialogs/DialogItems.h"
#include "platform/ui/dialogs/DialogManager.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/OwnerDraw.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/ui/controls/Button.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/ui/dialogs/LayerTexts.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct NamedColour {
    COLORREF colour;
    const wchar_t* name;
};

// The position in this table is also the row in the colour box, and FontDialogColor turns a row
// back into a colour, so both must keep the same order.
const NamedColour kFontColours[16] = {{RGB(0, 0, 0), L"Black"}, {RGB(128, 0, 0), L"Maroon"},
    {RGB(0, 128, 0), L"Green"}, {RGB(128, 128, 0), L"Olive"}, {RGB(0, 0, 128), L"Navy"},
    {RGB(128, 0, 128), L"Purple"}, {RGB(0, 128, 128), L"Teal"}, {RGB(128, 128, 128), L"Gray"},
    {RGB(192, 192, 192), L"Silver"}, {RGB(255, 0, 0), L"Red"}, {RGB(0, 255, 0), L"Lime"},
    {RGB(255, 255, 0), L"Yellow"}, {RGB(0, 0, 255), L"Blue"}, {RGB(255, 0, 255), L"Fuchsia"},
    {RGB(0, 255, 255), L"Aqua"}, {RGB(255, 255, 255), L"White"}};

// Shown as text and read back from the chosen row as a number, so a size can be added here without
// other changes.
constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// The row carries the style: 2 stands for bold and 1 for italic, so row 3 is both. FillChooser and
// ChosenFont rely on this order.
constexpr LayerText kFontStyles[] = {LayerText::Regular, LayerText::Italic, LayerText::Bold, LayerText::BoldItalic};
constexpr int kFontSampleId = 1142;

// A memory device context is made just to ask for the vertical resolution, and deleted again at
// once.
int ScreenPixelsPerInch()
{
    const HDC dc = CreateCompatibleDC(nullptr);
    const int pixels = GetDeviceCaps(dc, LOGPIXELSY);
    DeleteDC(dc);
    return pixels;
}

// Called for each font found; data is the vector that InstalledFaces passes. A result other than 0
// keeps the enumeration going.
int CollectFace(const LOGFONTW* font, const TEXTMETRICW*, DWORD, LPARAM data)
{
    reinterpret_cast<std::vector<std::wstring>*>(data)->emplace_back(font->lfFaceName);
    return 1;
}

std::vector<std::wstring> InstalledFaces()
{
    std::vector<std::wstring> faces;
    const HDC dc = CreateCompatibleDC(nullptr);
    LOGFONTW every;
    EnumFontFamiliesExW(dc, &every, CollectFace, reinterpret_cast<LPARAM>(&faces), 0);
    DeleteDC(dc);
    // std::unique removes only neighbours that are equal, so the sort must come first. It also
    // gives the list its order.
    std::sort(faces.begin(), faces.end());
    faces.erase(std::unique(faces.begin(), faces.end()), faces.end());
    return faces;
}

// The effects' controls, which a dialog without CF_EFFECTS goes without.
constexpr int kFontEffectsLabelId = 1091;
constexpr int kFontColourLabelId = 1092;

// The controls are destroyed, not hidden: ChosenFont and ChosenColour take a missing control as
// the sign to keep the caller's underline, strikeout and colour.
void TakeAwayEffects(HWND dialog)
{
    for (const int id : {kFontEffectsLabelId, kFontStrikeOutId, kFontUnderlineId, kFontColourLabelId, kFontColourId})
        DestroyWindow(GetDlgItem(dialog, id));
}

// The row with exactly this text, or row 0 when there is none, so that the lists start with a row
// selected.
int FindListText(HWND list, const std::wstring& text)
{
    const LRESULT found = SendMessage(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text.c_str()));
    return found < 0 ? 0 : static_cast<int>(found);
}

// The lists filled and set to the LOGFONT (CF_INITTOLOGFONTSTRUCT), else to the first face at 10 points.
void FillChooser(HWND dialog, const CHOOSEFONTW& choice)
{
    const HWND faces = GetDlgItem(dialog, kFontFaceListId);
    for (const std::wstring& face : InstalledFaces())
        SendMessage(faces, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(face.c_str()));
    const HWND styles = GetDlgItem(dialog, kFontStyleListId);
    for (const LayerText style : kFontStyles)
        SendMessage(styles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::wstring(LayerTextOf(style)).c_str()));
    const HWND sizes = GetDlgItem(dialog, kFontSizeListId);
    for (const int size : kFontSizes)
        SendMessage(sizes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_wstring(size).c_str()));
    const HWND colours = GetDlgItem(dialog, kFontColourId);
    for (const NamedColour& colour : kFontColours)
        SendMessage(colours, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(colour.name));

    // Read even without CF_INITTOLOGFONTSTRUCT, so lpLogFont must not be null; ShowFontDialog
    // refuses such a call.
    const LOGFONTW& font = *choice.lpLogFont;
    const bool fromFont = (choice.Flags & CF_INITTOLOGFONTSTRUCT) != 0;
    std::wstring face = fromFont ? font.lfFaceName : L"";
    if (SendMessage(faces, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(face.c_str())) < 0)
        face = DefaultFontStandIn().face;
    SendMessage(faces, LB_SETCURSEL, FindListText(faces, face), 0);
    // Weights from 600 up show as bold: 700 with italic gives 2 + 1, the row of bold italic, and
    // 400 without italic gives 0.
    const int style = fromFont ? (font.lfWeight > 599 ? 2 : 0) + (font.lfItalic ? 1 : 0) : 0;
    SendMessage(styles, LB_SETCURSEL, style, 0);
    // The height's sign doesn't matter here. At 96 pixels per inch a height of -16 gives 16 * 72 /
    // 96 = 12 points. A size that isn't in the list selects its first row.
    const int points = fromFont && font.lfHeight != 0 ? MulDiv(std::abs(font.lfHeight), 72, ScreenPixelsPerInch()) : 10;
    SendMessage(sizes, LB_SETCURSEL, FindListText(sizes, std::to_wstring(points)), 0);
    SendDlgItemMessageW(dialog, kFontUnderlineId, BM_SETCHECK, fromFont && font.lfUnderline ? BST_CHECKED : 0, 0);
    SendDlgItemMessageW(dialog, kFontStrikeOutId, BM_SETCHECK, fromFont && font.lfStrikeOut ? BST_CHECKED : 0, 0);
    // A colour that isn't one of the sixteen selects row 0, black.
    const auto colour = std::find_if(std::begin(kFontColours), std::end(kFontColours),
        [&](const NamedColour& each) { return each.colour == choice.rgbColors; });
    SendMessage(colours, CB_SETCURSEL, colour == std::end(kFontColours) ? 0 : colour - std::begin(kFontColours), 0);
}

// The text of the selected row, empty when no row is selected.
std::wstring ListSelection(HWND dialog, int id)
{
    const HWND list = GetDlgItem(dialog, id);
    const LRESULT index = SendMessage(list, LB_GETCURSEL, 0, 0);
    if (index < 0)
        return {};
    // One character more than the length, for the null that LB_GETTEXT writes; the count it
    // returns then cuts that off.
    std::wstring text(static_cast<size_t>(SendMessage(list, LB_GETTEXTLEN, index, 0)) + 1, L'\0');
    text.resize(static_cast<size_t>(SendMessage(list, LB_GETTEXT, index, reinterpret_cast<LPARAM>(text.data()))));
    return text;
}

// The font that the lists and effects show now, on the base's other fields.
LOGFONTW ChosenFont(HWND dialog, const LOGFONTW& base, int& points)
{
    // Starting from the base keeps fields without a control, such as the character set.
    LOGFONTW font = base;
    const std::wstring face = ListSelection(dialog, kFontFaceListId);
    // Cleared first, so no rest of a longer old name stays behind the new one, and the copy, one
    // character short of the array, always ends in a null.
    std::fill(std::begin(font.lfFaceName), std::end(font.lfFaceName), L'\0');
    std::copy_n(face.begin(), std::min<size_t>(face.size(), LF_FACESIZE - 1), font.lfFaceName);
    const auto style = SendDlgItemMessageW(dialog, kFontStyleListId, LB_GETCURSEL, 0, 0);
    // Rows 2 and 3 are the bold ones, 1 and 3 the italic ones. Without a selection the index is
    // negative, which gives normal and upright.
    font.lfWeight = style >= 2 ? FW_BOLD : FW_NORMAL;
    font.lfItalic = style == 1 || style == 3 ? 1 : 0;
    // An empty text reads as 0 and is raised to 1, since a height of 0 would ask for a default
    // size instead.
    points = std::max(1, static_cast<int>(std::wcstol(ListSelection(dialog, kFontSizeListId).c_str(), nullptr, 10)));
    // Negative, because a LOGFONT then means the height of the characters and not of the whole
    // cell. 12 points at 96 pixels per inch give -16.
    font.lfHeight = -MulDiv(points, ScreenPixelsPerInch(), 72);
    // Zero leaves the width to follow from the height; the base's width belonged to its old size.
    font.lfWidth = 0;
    // Both effects go together in TakeAwayEffects, so testing one control is enough.
    if (GetDlgItem(dialog, kFontUnderlineId)) {
        font.lfUnderline = SendDlgItemMessageW(dialog, kFontUnderlineId, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
        font.lfStrikeOut = SendDlgItemMessageW(dialog, kFontStrikeOutId, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    }
    return font;
}

// Gives otherwise when the dialog has no colour box, and the first colour when no row of it is
// selected.
COLORREF ChosenColour(HWND dialog, COLORREF otherwise)
{
    if (!GetDlgItem(dialog, kFontColourId))
        return otherwise;
    const auto colour = SendDlgItemMessageW(dialog, kFontColourId, CB_GETCURSEL, 0, 0);
    return FontDialogColor(colour < 0 ? 0 : static_cast<int>(colour));
}

void ReadChoice(HWND dialog, CHOOSEFONTW& choice)
{
    int points = 0;
    *choice.lpLogFont = ChosenFont(dialog, *choice.lpLogFont, points);
    // In tenths of a point: 12 points are stored as 120.
    choice.iPointSize = points * 10;
    choice.rgbColors = ChosenColour(dialog, choice.rgbColors);
}

// The sample text in the font and colour chosen.
void DrawSample(HWND dialog, const CHOOSEFONTW& choice, const DRAWITEMSTRUCT& item)
{
    int points = 0;
    // Built on the caller's LOGFONT, which still holds its old values while the dialog is open, so
    // the sample shows the same font that OK would return.
    const LOGFONTW chosen = ChosenFont(dialog, *choice.lpLogFont, points);
    const HFONT font = CreateFontIndirectW(&chosen);
    const HGDIOBJ before = SelectObject(item.hDC, font);
    SetTextColor(item.hDC, ChosenColour(dialog, choice.rgbColors));
    SetBkMode(item.hDC, TRANSPARENT);
    RECT area = item.rcItem;
    DrawTextW(item.hDC, std::wstring(LayerTextOf(LayerText::Sample)).c_str(), -1, &area,
        DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The old font goes back first, because a font must not be deleted while it is selected into a
    // device context.
    SelectObject(item.hDC, before);
    DeleteObject(font);
}

INT_PTR ChooserProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtr(dialog, GWLP_USERDATA, lParam);
        const auto& choice = *reinterpret_cast<const CHOOSEFONTW*>(lParam);
        // Before FillChooser, so that the effects' controls are already gone when the lists are
        // filled.
        if (!(choice.Flags & CF_EFFECTS))
            TakeAwayEffects(dialog);
        FillChooser(dialog, choice);
        return TRUE;
    }
    auto* choice = reinterpret_cast<CHOOSEFONTW*>(GetWindowLongPtr(dialog, GWLP_USERDATA));
    if (!choice)
        return FALSE;
    if (message == WM_DRAWITEM) {
        DrawSample(dialog, *choice, *reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
    }
    if (message != WM_COMMAND)
        return FALSE;
    // Other controls may have changed the font, so the sample is redrawn. Its own commands change
    // nothing, and OK and Cancel close the dialog.
    if (LOWORD(wParam) != kFontSampleId && LOWORD(wParam) != IDOK && LOWORD(wParam) != IDCANCEL)
        InvalidateRect(GetDlgItem(dialog, kFontSampleId), nullptr, FALSE);
    if (LOWORD(wParam) == IDOK) {
        // Read while the controls still exist, before the dialog ends.
        ReadChoice(dialog, *choice);
        EndDialog(dialog, IDOK);
    } else if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
    }
    return TRUE;
}

}  // namespace

// Out of range indices are pulled to the nearest end: -1 gives the first colour, 20 the last.
COLORREF FontDialogColor(int index)
{
    return kFontColours[std::clamp(index, 0, 15)].colour;
}

// FALSE covers Cancel as well as a missing LOGFONT, no one to answer and a template that can't be
// loaded; choice is unchanged in all of these.
BOOL ShowFontDialog(CHOOSEFONTW& choice)
{
    if (!choice.lpLogFont || !BackEnd::Current().SomeoneAnswers())
        return FALSE;
    const auto made = LoadLayerDialogTemplate(choice.hwndOwner, kFontDialogTemplateId);
    if (!made)
        return FALSE;
    const INT_PTR answer
        = DialogBoxFromTemplate(*made, choice.hwndOwner, ChooserProcedure, reinterpret_cast<LPARAM>(&choice));
    return answer == IDOK ? TRUE : FALSE;
}
