// The tree's cells as owners write and read them: texts, numbers, colours, fonts, times and durations,
// the cells' styles and which editor each cell gets.

#include "controls/tree/CtrlTree.h"

#include "controls/tree/CtrlTreeEditKinds.h"
#include "foundation/text/UtilString.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/gdi/DcAttributes.h"
#include "platform/ui/painting/Painting.h"
#include "platform/win/MulDiv.h"

#include <algorithm>
#include <cwchar>

namespace {

constexpr DWORD kNumberCheckValue = 0x0800;
constexpr DWORD kTimeCheckValue = 0x1000;
constexpr DWORD kDurationCheckValue = 0x2000;
// A font dialog's weights above this are bold; a bold cell is this heavy as a dialog's font.
constexpr LONG kBoldestPlainWeight = 599;
constexpr LONG kBoldCellWeight = 800;

DWORD KindKey(int high, DWORD data)
{
    return (static_cast<DWORD>(high) << 16) | (data & 0xFFFF);
}

int ScreenPixelsPerInch()
{
    const HDC screen = ::GetDC(nullptr);
    const int pixels = ::GetDeviceCaps(screen, LOGPIXELSY);
    ::ReleaseDC(nullptr, screen);
    return pixels;
}

}  // namespace

CDataTreeNode* CCtrlTree::FindShownNode(HTREEITEM item) const
{
    CDataTreeNode* const node = GetNode(item);
    return node != nullptr && node->GetTree() == m_pTree ? node : nullptr;
}

bool CCtrlTree::SetItemText(HTREEITEM item, int column, const CDataStringID& text, bool repaint)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    const int mirrored = GetCheckValueKind(node, column);
    if (mirrored != 0) {
        const CString typed = text.GetText();
        const int value = mirrored == kEditNumber ? static_cast<int>(std::wcstol(typed, nullptr, 10))
                                                  : ParseTimeOfDay(typed);
        SetCheck(item, value > 0, value, true);
        return true;
    }
    node->GetItem().SetCellText(column, text);
    if (repaint)
        InvalidateItem(item);
    return true;
}

CString CCtrlTree::GetItemText(HTREEITEM item, int column, bool drawing, CGrfxDC* dc, RECT* rect)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return CString();
    CDataTreeItem& record = node->GetItem();
    if (IsCellCallback(item, column)) {
        const int alignment = GetCellAlignment(item, column);
        CDataTreeOwner* const owner = m_pTree->GetOwner();
        CString text = owner != nullptr ? owner->GetCellText(this, m_pTree, node, column, drawing) : CString();
        if (text.IsEmpty()) {
            CCtrlTreeNotify asked;
            asked.item = item;
            asked.column = column;
            asked.drawing = drawing;
            asked.dc = dc != nullptr ? dc->m_pDC->GetSafeHdc() : nullptr;
            if (rect != nullptr)
                asked.rect = *rect;
            asked.alignment = alignment;
            asked.control = this;
            SendNotify(TREEN_GETDISPTEXT, asked);
            text = asked.text;
            if (rect != nullptr)
                *rect = asked.rect;
        }
        record.SetCellText(column, CDataStringID(text));
        if (dc == nullptr || text.IsEmpty())
            return text;
        const RECT cell = rect != nullptr ? *rect : RECT{};
        if (owner != nullptr && owner->DrawCellText(this, m_pTree, node, column, text, dc, cell, alignment))
            return CString();
        CCtrlTreeNotify drawn;
        drawn.item = item;
        drawn.column = column;
        drawn.text = text;
        drawn.dc = dc->m_pDC->GetSafeHdc();
        drawn.rect = cell;
        drawn.alignment = alignment;
        drawn.control = this;
        SendNotify(TREEN_DRAWTEXT, drawn);
        return drawn.handled ? CString() : text;
    }
    switch (GetCheckValueKind(node, column)) {
    case kEditNumber: {
        int value = 0;
        GetCheck(item, &value);
        CString text;
        text.Format(L"%d", value);
        return text;
    }
    case kEditTimeOfDay: {
        int value = 0;
        GetCheck(item, &value);
        return FormatTimeOfDay(value);
    }
    case kEditDuration: {
        int value = 0;
        GetCheck(item, &value);
        return FormatDuration(value, false);
    }
    default: return record.GetCellText(column);
    }
}

int CCtrlTree::GetCheckValueKind(const CDataTreeNode* node, int column) const
{
    if (column != m_nCheckValueColumn)
        return 0;
    const DWORD style = GetItemStyle(const_cast<CDataTreeNode*>(node));
    const int kind = ResolveEditKind(node, column);
    const bool mirrored = (kind == kEditNumber && (style & kNumberCheckValue) != 0)
        || (kind == kEditTimeOfDay && (style & kTimeCheckValue) != 0)
        || (kind == kEditDuration && (style & kDurationCheckValue) != 0);
    return mirrored ? kind : 0;
}

bool CCtrlTree::SetItemTextBuffer(HTREEITEM item, int column, const CString* text, bool repaint)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    node->GetItem().SetCellTextBuffer(column, text);
    if (repaint)
        InvalidateItem(item);
    return true;
}

bool CCtrlTree::SetItemNumber(HTREEITEM item, int column, int number, const CString& unit, bool repaint)
{
    CString text;
    if (unit.IsEmpty())
        text.Format(L"%d", number);
    else
        text.Format(L"%d %s", number, static_cast<LPCWSTR>(unit));
    return SetItemText(item, column, CDataStringID(text), repaint);
}

bool CCtrlTree::SetItemColorCell(HTREEITEM item, int column, int color, bool repaint)
{
    if (!SetItemEditKind(item, column, kEditReadOnlyColor))
        return false;
    CString text;
    if (color != -1)
        text.Format(L"%d", color);
    return SetItemText(item, column, CDataStringID(text), repaint);
}

bool CCtrlTree::SetItemFont(HTREEITEM item, int column, const CString& face, int size, bool bold, bool underline,
    bool italic, bool strikeOut, COLORREF color)
{
    if (!SetItemEditKind(item, column, kEditFont))
        return false;
    SetItemText(item, column, CDataStringID(FontCellText(face, size)));
    SetItemBold(item, column, bold);
    SetItemUnderline(item, column, underline);
    SetItemItalic(item, column, italic);
    SetItemStrikeOut(item, column, strikeOut);
    return SetItemColor(item, column, color == 0 || color == RGB(255, 255, 255) ? kTreeNoColor : color);
}

bool CCtrlTree::GetItemFont(HTREEITEM item, int column, CString* face, int* size, bool* bold, bool* underline,
    bool* italic, bool* strikeOut, COLORREF* color)
{
    const CString text = GetItemText(item, column);
    if (text.IsEmpty())
        return false;
    if (face != nullptr)
        *face = GetTextField(text, L',', 0);
    if (size != nullptr)
        *size = static_cast<int>(std::wcstol(GetTextField(text, L',', 1).Mid(1), nullptr, 10)) * 10;
    if (bold != nullptr)
        *bold = IsItemBold(item, column);
    if (underline != nullptr)
        *underline = IsItemUnderline(item, column);
    if (italic != nullptr)
        *italic = IsItemItalic(item, column);
    if (strikeOut != nullptr)
        *strikeOut = IsItemStrikeOut(item, column);
    if (color != nullptr)
        *color = GetItemColor(item, column);
    return true;
}

bool CCtrlTree::SetItemLogFont(HTREEITEM item, int column, const LOGFONT& font, COLORREF color)
{
    return SetItemFont(item, column, font.lfFaceName, LogFontSize(font), font.lfWeight > kBoldestPlainWeight,
        font.lfUnderline != 0, font.lfItalic != 0, font.lfStrikeOut != 0, color);
}

CString CCtrlTree::FontCellText(const CString& face, int size)
{
    CString text;
    if (!face.IsEmpty())
        text.Format(L"%s, %d", static_cast<LPCWSTR>(face), size / 10);
    return text;
}

int CCtrlTree::LogFontSize(const LOGFONT& font)
{
    // Five tenths over the whole points, so that the text's whole points are the dialog's.
    return MulDiv(-font.lfHeight, 72, ScreenPixelsPerInch()) * 10 + 5;
}

bool CCtrlTree::GetItemLogFont(HTREEITEM item, int column, LOGFONT& font)
{
    CString face;
    int size = 0;
    bool bold = false;
    bool underline = false;
    bool italic = false;
    bool strikeOut = false;
    if (!GetItemFont(item, column, &face, &size, &bold, &underline, &italic, &strikeOut, nullptr))
        return false;
    font = LOGFONT();
    font.lfHeight = -MulDiv(size / 10, ScreenPixelsPerInch(), 72);
    font.lfWeight = bold ? kBoldCellWeight : FW_NORMAL;
    font.lfUnderline = underline ? 1 : 0;
    font.lfItalic = italic ? 1 : 0;
    font.lfStrikeOut = strikeOut ? 1 : 0;
    std::wcsncpy(font.lfFaceName, face, LF_FACESIZE - 1);
    return true;
}

CGrfxFont* CCtrlTree::GetItemFontHandle(HTREEITEM item, int column) const
{
    const int index = (IsItemBold(item, column) ? 8 : 0) + (IsItemUnderline(item, column) ? 4 : 0)
        + (IsItemItalic(item, column) ? 2 : 0) + (IsItemStrikeOut(item, column) ? 1 : 0);
    return m_fonts[index];
}

bool CCtrlTree::SetItemColor(HTREEITEM item, int column, COLORREF color)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellColor(color, column); });
}

COLORREF CCtrlTree::GetItemColor(HTREEITEM item, int column) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr ? node->GetItem().GetCellColor(column) : 0;
}

bool CCtrlTree::SetItemBold(HTREEITEM item, int first, bool bold, bool repaint, int last)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    for (int column = first; column <= std::max(first, last); ++column)
        node->GetItem().SetCellBold(bold, column);
    if (repaint)
        InvalidateItem(item);
    return true;
}

bool CCtrlTree::IsItemBold(HTREEITEM item, int column) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    const CDataTreeColumn* const record = m_pTree->GetColumn(column);
    return (record != nullptr && record->bold) || (m_bCheckListMode && IsItemChecked(item))
        || node->GetItem().IsCellBold(column);
}

bool CCtrlTree::SetItemUnderline(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellUnderline(on, column); });
}

bool CCtrlTree::IsItemUnderline(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellUnderline(column); });
}

bool CCtrlTree::SetItemItalic(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellItalic(on, column); });
}

bool CCtrlTree::IsItemItalic(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellItalic(column); });
}

bool CCtrlTree::SetItemStrikeOut(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellStrikeOut(on, column); });
}

bool CCtrlTree::IsItemStrikeOut(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellStrikeOut(column); });
}

bool CCtrlTree::SetItemLink(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellLink(on, column); });
}

bool CCtrlTree::IsItemLink(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellLink(column); });
}

bool CCtrlTree::SetItemLinkButton(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellLinkButton(on, column); });
}

bool CCtrlTree::IsItemLinkButton(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellLinkButton(column); });
}

bool CCtrlTree::SetItemHighlight(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellHighlight(on, column); });
}

bool CCtrlTree::SetItemDisabled(HTREEITEM item, int first, bool disabled, int last)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellsDisabled(disabled, first, last); });
}

bool CCtrlTree::IsItemDisabled(HTREEITEM item, int column) const
{
    return ReadItem(item, [&](const CDataTreeItem& record) { return record.IsCellDisabled(column); });
}

bool CCtrlTree::SetItemTextCallback(HTREEITEM item, int column, bool on)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellTextCallback(column, on); });
}

bool CCtrlTree::IsCellCallback(HTREEITEM item, int column) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    const CDataTreeColumn* const record = m_pTree->GetColumn(column);
    const auto callback = m_callbackColumns.find(column);
    return (record != nullptr && record->textFromOwner)
        || (callback != m_callbackColumns.end() && callback->second) || node->GetItem().IsCellTextCallback(column);
}

bool CCtrlTree::HasCallbackColumn() const
{
    for (int column = 0; column < GetColumnCount(); ++column)
        if (m_pTree->GetColumn(column)->textFromOwner)
            return true;
    return std::any_of(m_callbackColumns.begin(), m_callbackColumns.end(),
        [](const auto& entry) { return entry.second; });
}

bool CCtrlTree::SetItemEditKind(HTREEITEM item, int column, int kind)
{
    CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    // As when the user leaves the cell: what was typed is stored, not lost with the editor.
    if (kind == 0 && item == m_hEditItem && column == m_nEditColumn)
        EndEdit(true, false, false, false);
    node->GetItem().SetCellEditKind(kind != 0, static_cast<BYTE>(kind), column);
    return true;
}

int CCtrlTree::ResolveEditKind(const CDataTreeNode* node, int column) const
{
    const CDataTreeColumn* const record = m_pTree->GetColumn(column);
    if (record == nullptr)
        return 0;
    BYTE own = 0;
    if (node->GetItem().GetCellEditKind(column, own))
        return own;
    const DWORD data = node->GetItem().GetData();
    for (const auto& [map, key] : {std::pair{&m_editKindByCell, KindKey(column, data)},
             std::pair{&m_editKindByType, KindKey(record->property, data)},
             std::pair{&m_editKindByType, KindKey(record->property, 0)}})
        if (const auto found = map->find(key); found != map->end() && found->second != 0)
            return found->second;
    return record->editKind;
}

bool CCtrlTree::GetItemEditKind(HTREEITEM item, int column, int& kind, bool forDisplay) const
{
    kind = 0;
    const CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr)
        return false;
    kind = ResolveEditKind(node, column);
    if (kind <= 0)
        return false;
    if (!m_bEditable && forDisplay) {
        if (kind == kEditColor)
            kind = kEditReadOnlyColor;
        else if (kind == kEditChoices)
            kind = kEditReadOnlyChoices;
    }
    if (kind == kEditReadOnlyColor || kind == kEditReadOnlyChoices)
        return forDisplay;
    return m_bEditable && !IsItemReadOnlyChoice(item);
}

bool CCtrlTree::SetItemSpan(HTREEITEM item, int column, int span)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetCellSpan(column, static_cast<BYTE>(span)); });
}

int CCtrlTree::GetItemSpan(HTREEITEM item, int column) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr ? GetCellSpan(node, column) : 0;
}

bool CCtrlTree::SetItemData(HTREEITEM item, DWORD data)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetData(data); });
}

DWORD CCtrlTree::GetItemData(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr ? node->GetItem().GetData() : 0;
}

bool CCtrlTree::SetItemObject(HTREEITEM item, CObj* object)
{
    if (!ChangeItem(item, [&](CDataTreeItem& record) { record.SetObject(object); }))
        return false;
    CCtrlTreeNotify changed;
    SendNotify(TREEN_ITEMCHANGED, changed);
    return true;
}

CObj* CCtrlTree::GetItemObject(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    return node != nullptr ? node->GetItem().GetObject() : nullptr;
}

bool CCtrlTree::SetItemStyle(HTREEITEM item, DWORD style)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetStyle(style); });
}

DWORD CCtrlTree::GetItemStyle(HTREEITEM item) const
{
    const CDataTreeNode* const node = FindShownNode(item);
    if (node == nullptr || IsItemReadOnlyChoice(item))
        return 0;
    const auto set = m_styleByData.find(node->GetItem().GetData());
    return set != m_styleByData.end() ? set->second : node->GetItem().GetStyle();
}

bool CCtrlTree::SetItemRowLines(HTREEITEM item, bool rowLine, bool columnLines)
{
    return ChangeItem(item, [&](CDataTreeItem& record) { record.SetRowLines(rowLine, columnLines); });
}

void CCtrlTree::SetColumnSpan(int column, int span)
{
    m_header.SetColumnSpan(column, span);
}

void CCtrlTree::SetStyleForData(DWORD data, DWORD style, bool apply)
{
    m_styleByData[data] = style;
    if (apply)
        SetChoiceMode(0, static_cast<int>(style));
}

void CCtrlTree::SetCellOption(DWORD data, int column, int kind)
{
    m_editKindByCell[KindKey(column, data)] = kind;
}

void CCtrlTree::SetEditKindForType(DWORD data, int type, int kind)
{
    m_editKindByType[KindKey(type, data)] = kind;
}
