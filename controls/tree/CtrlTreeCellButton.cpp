// The cell button, beside a cell's edit or alone in the cell, and the dialogs it opens by the cell's
// kind: the colour dialog, the font dialog, the file dialog and the folder browser.

#include "controls/tree/CtrlTree.h"

#include "controls/CtrlFileChooser.h"
#include "controls/tree/CtrlTreeEditKinds.h"
#include "foundation/files/UtilFolderChoice.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxFont.h"
#include "platform/mfc/dialogs/ColorDialog.h"
#include "platform/mfc/dialogs/FontDialog.h"
#include "platform/ui/input/Input.h"
#include "platform/ui/messages/WindowMessages.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr UINT kChooseFolderPhrase = 6103;
// The painter's size of the caption holds a frame that the cell button does without.
constexpr int kCellButtonFrame = 6;

COLORREF ColorOfText(const CString& text)
{
    return static_cast<COLORREF>(std::wcstoul(text, nullptr, 10));
}

CString TextOfColor(COLORREF color)
{
    CString text;
    text.Format(L"%d", static_cast<int>(color));
    return text;
}

}  // namespace

CRect CCtrlTree::PlaceCellButton(HTREEITEM item, int column, const CRect& cell)
{
    const int width =
        std::clamp(static_cast<int>(m_cellButton.painter.CalcSize(cell.Width(), cell.Height()).cx) - kCellButtonFrame,
            0, cell.Width());
    bool atRight = !g_bRightToLeft;
    if (m_nEditKind != kEditTextWithButton) {
        // Opposite the text: a centred text counts as keeping to the reading direction's side.
        const int alignment = GetCellAlignment(item, column);
        atRight = !(alignment == 1 || (alignment == 2 && g_bRightToLeft));
    }
    CRect button = cell;
    CRect rest = cell;
    if (atRight) {
        button.left = cell.right - width;
        rest.right = button.left;
    } else {
        button.right = cell.left + width;
        rest.left = button.right;
    }
    if (m_nEditKind != kEditTextWithButton)
        button.DeflateRect(1, 1);
    m_cellButton.MoveWindow(&button);
    return rest;
}

void CCtrlTree::OnCellButton()
{
    RunCellButton();
}

bool CCtrlTree::RunCellButton()
{
    if (m_hEditItem == nullptr)
        return false;
    const HTREEITEM item = m_hEditItem;
    const int column = m_nEditColumn;
    const int kind = m_nEditKind;
    bool ended = false;
    switch (kind) {
    case kEditColor: {
        CColorDialog dialog(ColorOfText(GetItemText(item, column)), 0, this);
        ended = dialog.DoModal() == IDOK && CommitEdit(item, column, kind, TextOfColor(dialog.GetColor()), true, false);
        break;
    }
    case kEditFont: ended = ChooseCellFont(item, column); break;
    case kEditFile: ended = ChooseCellFiles(item, column); break;
    case kEditFolder: {
        CString folder;
        ended = BrowseForFolder(folder, GetPhrase(kChooseFolderPhrase), m_hWnd, L"", GetItemText(item, column), L"") &&
            CommitEdit(item, column, kind, folder, true, false);
        break;
    }
    case kEditTextWithButton:
        EndEdit(false, false, false, false);
        EditItem(item, column, false, kEditTreeChoice);
        ended = true;
        break;
    default: break;
    }
    // The button's hover look follows the cursor where the dialog left it.
    if (m_cellButton.GetSafeHwnd()) {
        CPoint cursor = CursorPosition();
        m_cellButton.ScreenToClient(&cursor);
        m_cellButton.SendMessage(WM_MOUSEMOVE, 0, PointParameter(cursor));
    }
    return ended;
}

bool CCtrlTree::ChooseCellFont(HTREEITEM item, int column)
{
    LOGFONT font{};
    if (!GetItemLogFont(item, column, font))
        GetUIFont(false)->screenFont.GetLogFont(&font);
    CFontDialog dialog(&font, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    const COLORREF color = GetItemColor(item, column);
    dialog.m_cf.rgbColors = color == kTreeNoColor ? RGB(0, 0, 0) : color;
    if (dialog.DoModal() != IDOK)
        return false;
    CellFont chosen{};
    dialog.GetCurrentFont(&chosen.font);
    chosen.color = dialog.GetColor();
    return CommitEdit(item, column, kEditFont, FontCellText(chosen.font.lfFaceName, LogFontSize(chosen.font)), true,
        false, &chosen);
}

bool CCtrlTree::ChooseCellFiles(HTREEITEM item, int column)
{
    CString extension;
    CString filter;
    bool severalFiles = false;
    if (CDataTreeOwner* const owner = m_pTree->GetOwner())
        owner->GetFileFilter(this, GetNode(item), extension, filter, severalFiles);
    const CString name = GetTextField(GetItemText(item, column), L'|', 0);
    CCtrlFileRequest request;
    request.defaultExtension = extension;
    request.fileName = name;
    request.flags = OFN_HIDEREADONLY | (severalFiles ? OFN_ALLOWMULTISELECT : 0);
    request.filter = filter;
    request.owner = this;
    CCtrlFileAnswer chosen;
    if (!ChooseFile(request, chosen))
        return false;
    return CommitEdit(item, column, kEditFile, chosen.paths, true, false);
}
