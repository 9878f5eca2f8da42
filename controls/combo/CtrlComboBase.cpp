#include "controls/combo/CtrlComboBase.h"

#include "controls/paint/CheckImageList.h"
#include "controls/paint/DropFieldFace.h"
#include "controls/paint/GradientFills.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxDottedLine.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxFontDesc.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxMirror.h"
#include "graphics/GrfxTextSize.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/Pen.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/controls/ComboBox.h"
#include "platform/ui/controls/ListBox.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kDefaultSizePercent = 85;
constexpr int kIndentPerLevel = 10;
constexpr int kImageSpace = 19;  // an image and the gap after it
constexpr int kStateImageSize = 16;
constexpr int kCounterWidth = 32;
constexpr int kCounterBoxWidth = 20;
constexpr int kCounterArrowWidth = 8;
constexpr int kChoiceWidth = 29;
constexpr int kChoiceBoxWidth = 26;
constexpr int kCheckBoxWidth = 16;
constexpr int kColumnMargin = 3;
constexpr int kTreeBranchLength = 8;
constexpr int kChosenStateImage = 11;  // a choice of several, while it is the only one checked
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kCheckedBlue = RGB(0, 0, 255);
constexpr COLORREF kTreeLineColor = RGB(118, 168, 214);

// The handlers' changes invalidate items of the list they were called for, and of no other.
class TrackedListScope {
public:
    TrackedListScope(HWND& tracked, HWND list) : m_tracked(tracked), m_previous(std::exchange(tracked, list)) {}
    ~TrackedListScope() { m_tracked = m_previous; }
    TrackedListScope(const TrackedListScope&) = delete;
    TrackedListScope& operator=(const TrackedListScope&) = delete;

private:
    HWND& m_tracked;
    const HWND m_previous;
};

struct FaceColors {
    COLORREF frame;
    COLORREF arrow;
    COLORREF text;
    COLORREF button;
    COLORREF background;
};

FaceColors ColorsOfFace(bool highlighted, bool enabled)
{
    if (highlighted)
        return {RGB(66, 217, 102), RGB(51, 117, 63), RGB(39, 159, 64), RGB(139, 217, 154), RGB(159, 240, 161)};
    return {GetThemeColor(enabled ? THEME_ACCENT : THEME_FRAME), GetThemeColor(enabled ? THEME_LINE : THEME_ACCENT),
        enabled ? kCheckedBlue : GetThemeColor(THEME_FRAME), GetThemeColor(THEME_FRAME), GetThemeColor(THEME_WINDOW)};
}

// A box filled with slot 4 and, one pixel inside, the gradient from white to slot 1.
void FillGradientBox(CGrfxDC& dc, const CRect& box)
{
    const CRect device = dc.MirrorRect(box);
    dc.FillRect(box.left, box.top, box.right, box.bottom, GetThemeColor(THEME_ACCENT));
    FillGradientRect(dc.m_pDC, device.left + 1, device.top + 1, device.right - 1, device.bottom - 1, kWhite,
        GetThemeColor(THEME_WINDOW), g_bRightToLeft ? GRADIENT_RIGHT_TO_LEFT : GRADIENT_LEFT_TO_RIGHT);
}

UINT ReadingFlags()
{
    return g_bRightToLeft ? DT_RIGHT | DT_RTLREADING : 0;
}

}  // namespace

CCtrlComboBase::CCtrlComboBase()
{
    SetFont(kDefaultSizePercent, GetPhrase(kPhraseUiFontFaces));
}

CCtrlComboBase::~CCtrlComboBase() = default;

void CCtrlComboBase::SetFont(int sizePercent, const CString& faceNames)
{
    SetFontSize(CGrfxFontDesc().size * sizePercent / 100, faceNames);
}

void CCtrlComboBase::SetFaceFont(int sizePercent, const CString& faceNames)
{
    SetFaceFontSize(CGrfxFontDesc().size * sizePercent / 100, faceNames);
}

void CCtrlComboBase::SetFontSize(int size, const CString& faceNames)
{
    m_normalFont = &GetGrfxFont(size, faceNames, false, false, false, false, 0)->screenFont;
    m_boldFont = &GetGrfxFont(size, faceNames, true, false, false, false, 0)->screenFont;
    m_textHeight = CalcTextSize(m_normalFont, L"W", -1, nullptr).cy;
}

void CCtrlComboBase::SetFaceFontSize(int size, const CString& faceNames)
{
    m_faceFont = &GetGrfxFont(size, faceNames, false, false, false, false, 0)->screenFont;
}

void CCtrlComboBase::SetItemImageList(CGrfxImageList* images, int width, int height)
{
    m_itemImages = images;
    m_itemImageSize = CSize(width, height);
}

int CCtrlComboBase::ItemHeight() const
{
    return std::max(m_itemImageSize.cy + 2, m_textHeight + 2);
}

int CCtrlComboBase::ColumnCount() const
{
    return std::max(1, static_cast<int>(columnWidths.size()));
}

int CCtrlComboBase::AddItem(const CString& text, int kind, DWORD_PTR data, int level, int image)
{
    auto item = std::make_unique<CCtrlComboBaseItem>();
    item->text = text;
    item->kind = kind;
    item->data = data;
    item->level = std::max(0, level);
    item->image = image;
    item->color = GetThemeColor(THEME_TEXT);
    const int index = InsertString(-1, text);
    if (index < 0)
        return -1;
    SetItemData(index, reinterpret_cast<DWORD_PTR>(item.get()));
    m_items.push_back(std::move(item));
    return index;
}

CCtrlComboBaseItem* CCtrlComboBase::GetItem(int index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return reinterpret_cast<CCtrlComboBaseItem*>(GetItemData(index));
}

void CCtrlComboBase::GetItemText(int index, CString& text) const
{
    const CCtrlComboBaseItem* const item = GetItem(index);
    if (!item) {
        text.Empty();
    } else if (!item->textReference) {
        text = item->text;
    } else {
        text = *item->textReference;
        if (item->secondColumn)
            text += L"\t" + *item->secondColumn;
    }
}

DWORD_PTR CCtrlComboBase::GetItemUserData(int index) const
{
    const CCtrlComboBaseItem* const item = GetItem(index);
    return item ? item->data : 0;
}

int CCtrlComboBase::GetItemImage(int index) const
{
    const CCtrlComboBaseItem* const item = GetItem(index);
    return item ? item->image : -1;
}

int CCtrlComboBase::GetItemLevel(int index) const
{
    const CCtrlComboBaseItem* const item = GetItem(index);
    return item ? item->level : 0;
}

int CCtrlComboBase::GetItemIndent(int index) const
{
    return GetItemLevel(index) * kIndentPerLevel;
}

int CCtrlComboBase::GetItemKind(int index) const
{
    const CCtrlComboBaseItem* const item = GetItem(index);
    return item ? item->kind : 0;
}

void CCtrlComboBase::DeleteAllItems()
{
    ResetContent();
    m_items.clear();
    m_checked.RemoveAll(true);
    m_hotItem = -1;
}

void CCtrlComboBase::SetCheck(int index, int state, int newKind, int newMaximum)
{
    if (index != -1) {
        SetOneCheck(index, state, newKind, newMaximum);
        return;
    }
    for (int each = 0; each < GetCount(); ++each) {
        if (newKind == -1 || GetItemKind(each) == newKind)
            SetOneCheck(each, state, newKind, newMaximum);
    }
}

void CCtrlComboBase::SetOneCheck(int index, int state, int newKind, int newMaximum)
{
    CCtrlComboBaseItem* const item = GetItem(index);
    if (!item)
        return;
    if (newKind != -1)
        item->kind = newKind;
    if (newMaximum != -1)
        item->maximum = newMaximum;
    if (item->state == state)
        return;
    // Badges show only while two or more items are checked.
    const int checked = m_checked.GetCount();
    const bool badgesChange = (item->kind & kComboItemChoices) != 0
                              && ((state == 0 && checked == 2) || (item->state == 0 && checked == 1));
    item->state = state;
    if (state != 0)
        m_checked.Add(index);
    else
        m_checked.Remove(index);
    InvalidateItem(index);
    if (badgesChange) {
        for (int position = 0; position < m_checked.GetCount(); ++position)
            InvalidateItem(m_checked.GetAt(position));
    }
}

void CCtrlComboBase::ReplaceKind(int index, int mask, int bits)
{
    const int first = index == -1 ? 0 : index;
    const int last = index == -1 ? GetCount() - 1 : index;
    for (int each = first; each <= last; ++each) {
        CCtrlComboBaseItem* const item = GetItem(each);
        if (item && (item->kind & mask) != 0) {
            item->kind = bits | (item->kind & ~mask);
            InvalidateItem(each);
        }
    }
}

void CCtrlComboBase::SetChildrenCheck(int index, int state, int kind)
{
    const int level = GetItemLevel(index);
    for (int child = index + 1; child < GetCount() && GetItemLevel(child) > level; ++child) {
        if (kind == -1 || GetItemKind(child) == kind)
            SetOneCheck(child, state, -1, -1);
    }
}

int CCtrlComboBase::SelectOnly(int index)
{
    if (!GetItem(index))
        return -1;
    SetCheck(-1, 0);
    if ((GetItemKind(index) & kComboItemGroup) != 0)
        SetChildrenCheck(index, 1);
    else
        SetOneCheck(index, 1, -1, -1);
    return index;
}

int CCtrlComboBase::GetFirstChecked() const
{
    return m_checked.IsEmpty() ? -1 : m_checked.GetAt(0);
}

bool CCtrlComboBase::GetFirstCheckedData(DWORD_PTR* data) const
{
    const int first = GetFirstChecked();
    if (first < 0 || !data)
        return false;
    *data = GetItemUserData(first);
    return true;
}

CRect CCtrlComboBase::GetCheckRect(const CRect& itemRect, int index) const
{
    const int kind = GetItemKind(index);
    const bool imageFirst = !checkBoxFirst && GetItemImage(index) >= 0;
    const int left = itemRect.left + (imageFirst ? kImageSpace : 0) + GetItemIndent(index) + 2;
    const int width = (kind & kComboItemCounter) != 0  ? kCounterWidth
                      : (kind & kComboItemChoices) != 0 ? kChoiceWidth
                                                        : kCheckBoxWidth;
    return CRect(left, itemRect.top, left + width, itemRect.bottom);
}

CRect CCtrlComboBase::GetImageRect(const CRect& itemRect, int index) const
{
    int left = itemRect.left + GetItemIndent(index) + 2;
    if (checkBoxFirst && (GetItemKind(index) & kComboItemCheckArea) != 0)
        left = GetCheckRect(itemRect, index).right + kImageSpace - kCheckBoxWidth;
    const int top = itemRect.top + (itemRect.Height() - m_itemImageSize.cy) / 2;
    return CRect(left, top, left + m_itemImageSize.cx, top + m_itemImageSize.cy);
}

int CCtrlComboBase::HitTest(HWND list, int x, int y, int* area) const
{
    if (area)
        *area = 0;
    const auto top = static_cast<int>(::SendMessage(list, LB_GETTOPINDEX, 0, 0));
    const auto height = static_cast<int>(::SendMessage(list, LB_GETITEMHEIGHT, 0, 0));
    if (height <= 0)
        return -1;
    const int row = top + y / height;
    CRect rect;
    if (row < 0 || row >= GetCount()
        || ::SendMessage(list, LB_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return -1;
    POINT point{x, y};
    if (!rect.PtInRect(point))
        return -1;
    if (g_bRightToLeft)
        point = MirrorPointInBounds(point, rect, true);
    const int kind = GetItemKind(row);
    const CRect check = GetCheckRect(rect, row);
    int found = kComboHitRow;
    if ((kind & kComboItemCounter) != 0 && check.PtInRect(point) && point.x >= check.right - kCounterArrowWidth)
        found = point.y < check.top + kCounterArrowWidth ? kComboHitCounterUp : kComboHitCounterDown;
    else if ((kind & kComboItemCheckArea) != 0 && check.PtInRect(point))
        found = kComboHitCheck;
    if (area)
        *area = found;
    return row;
}

void CCtrlComboBase::OnListLButtonDown(HWND list, CPoint point)
{
    const TrackedListScope tracked(m_trackedList, list);
    int area = 0;
    const int index = HitTest(list, point.x, point.y, &area);
    // A string put in without a record has nothing to check.
    if (!GetItem(index))
        return;
    ClickItem(index, area);
    m_changed = true;
}

void CCtrlComboBase::ClickItem(int index, int area)
{
    const CCtrlComboBaseItem& item = *GetItem(index);
    switch (area) {
    case kComboHitCounterUp:
        if (item.maximum == -1 || item.state < item.maximum)
            SetOneCheck(index, item.state + 1, -1, -1);
        break;
    case kComboHitCounterDown:
        if (item.state > 0)
            SetOneCheck(index, item.state - 1, -1, -1);
        break;
    case kComboHitCheck: ToggleCheckArea(index); break;
    default: SelectOnly(index); break;
    }
}

void CCtrlComboBase::ToggleCheckArea(int index)
{
    const CCtrlComboBaseItem& item = *GetItem(index);
    const int kind = item.kind;
    if ((kind & kComboItemCounter) != 0 || (kind & kComboItemCycling) == 0) {
        if ((kind & kComboItemRadio) != 0 && item.state == 0) {
            for (int each = 0; each < GetCount(); ++each) {
                if ((GetItemKind(each) & kComboItemRadio) != 0)
                    SetOneCheck(each, 0, -1, -1);
            }
        }
        SetOneCheck(index, item.state != 0 ? 0 : 1, -1, -1);
    } else if (item.state == 0) {
        SetOneCheck(index, 1, -1, -1);
    } else if (m_checked.GetCount() == 1) {
        SetOneCheck(index, 0, -1, -1);
    } else if ((kind & kComboItemAll) != 0) {
        ReplaceKind(-1, kComboItemAll, kComboItemAny);
    } else if ((kind & kComboItemAny) != 0) {
        ReplaceKind(-1, kComboItemAny, kComboItemOne);
    } else {
        SetOneCheck(index, 0, -1, -1);
        ReplaceKind(-1, kComboItemOne, kComboItemAll);
    }
}

void CCtrlComboBase::OnListLButtonUp(HWND list, CPoint point)
{
    const TrackedListScope tracked(m_trackedList, list);
    int area = 0;
    if (HitTest(list, point.x, point.y, &area) >= 0 && area != kComboHitRow)
        return;
    InvalidateItem(std::exchange(m_hotItem, -1));
    ShowDropDown(FALSE);
}

void CCtrlComboBase::OnListMouseMove(HWND list, CPoint point)
{
    const TrackedListScope tracked(m_trackedList, list);
    const int index = HitTest(list, point.x, point.y, nullptr);
    if (index == m_hotItem)
        return;
    // Painted apart, so that the items between the two are not painted with them.
    InvalidateItem(m_hotItem);
    ::UpdateWindow(list);
    InvalidateItem(index);
    m_hotItem = index;
}

void CCtrlComboBase::InvalidateItem(int index) const
{
    if (!m_trackedList || index < 0 || index >= GetCount())
        return;
    RECT rect{};
    if (::SendMessage(m_trackedList, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&rect))
        != LB_ERR)
        ::InvalidateRect(m_trackedList, &rect, FALSE);
}

bool CCtrlComboBase::IsGroupHeader(int index) const
{
    return GetItemLevel(index) == 0 && index + 1 < GetCount() && GetItemLevel(index + 1) > 0;
}

void CCtrlComboBase::DrawItem(DRAWITEMSTRUCT* drawn)
{
    CDC* const cdc = CDC::FromHandle(drawn->hDC);
    if ((drawn->itemState & ODS_COMBOBOXEDIT) != 0) {
        DrawFace(cdc);
        return;
    }
    const auto index = static_cast<int>(drawn->itemID);
    const CCtrlComboBaseItem* const item = GetItem(index);
    if (!item)
        return;
    const CRect rect(drawn->rcItem);
    CGrfxDC dc(nullptr, false, cdc, rect, 1);
    if (!IsEnabled()) {
        dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, GetThemeColor(THEME_WINDOW));
        return;
    }
    const bool hot = index == m_hotItem;
    const bool group = IsGroupHeader(index);
    const COLORREF background = hot ? GetThemeColor(THEME_LINE) : group ? GetThemeColor(THEME_WINDOW) : kWhite;
    dc.FillRect(rect.left, rect.top, rect.right, rect.bottom, background);
    if (item->level > 0 && !hot)
        DrawTreeLines(dc, rect, index);

    int textLeft = rect.left + GetItemIndent(index) + 2;
    if (item->image >= 0 && m_itemImages) {
        const CRect image = GetImageRect(rect, index);
        m_itemImages->DrawOnDC(cdc, item->image, dc.MirrorRect(image).left, image.top, m_itemImageSize.cx, false,
            static_cast<COLORREF>(-1), false, 0);
        textLeft = std::max<int>(textLeft, image.right);
    }
    if ((item->kind & kComboItemCheckArea) != 0) {
        const CRect check = GetCheckRect(rect, index);
        DrawCheck(dc, check, *item, background);
        textLeft = std::max<int>(textLeft, check.right);
    }

    CString text;
    GetText(index, text);
    CFont* const previousFont = cdc->SelectObject(group ? m_boldFont : m_normalFont);
    const COLORREF colour = hot ? GetThemeColor(THEME_TEXT_ACCENT) : item->state != 0 ? kCheckedBlue : item->color;
    DrawText(dc, CRect(textLeft, rect.top, rect.right, rect.bottom), text, colour, hot);
    cdc->SelectObject(previousFont);
    if (hot)
        cdc->DrawFocusRect(&rect);
}

void CCtrlComboBase::DrawTreeLines(CGrfxDC& dc, const CRect& itemRect, int index)
{
    const int level = GetItemLevel(index);
    const int middle = itemRect.top + itemRect.Height() / 2;
    const auto columnOf = [&](int of) { return itemRect.left + (of - 1) * kIndentPerLevel + 4; };
    const auto vertical = [&](int x, int from, int to) {
        DrawDottedLineV(dc.m_pDC, from, to, dc.MirrorPoint(POINT{x, from}).x, kTreeLineColor);
    };
    const int own = columnOf(level);
    vertical(own, itemRect.top + index % 2, middle);
    const int branchFrom = dc.MirrorPoint(POINT{own, middle}).x;
    const int branchTo = dc.MirrorPoint(POINT{own + kTreeBranchLength - 1, middle}).x;
    DrawDottedLineH(dc.m_pDC, branchFrom, branchTo, middle, kTreeLineColor);
    // A level continues below this row while a later item of it comes before any shallower item.
    for (int of = 1; of <= level; ++of) {
        bool continues = false;
        for (int next = index + 1; next < GetCount(); ++next) {
            const int nextLevel = GetItemLevel(next);
            if (nextLevel <= of) {
                continues = nextLevel == of;
                break;
            }
        }
        if (continues)
            vertical(columnOf(of), of == level ? middle : itemRect.top + index % 2, itemRect.bottom - 1);
    }
}

void CCtrlComboBase::DrawText(CGrfxDC& dc, const CRect& textRect, const CString& text, COLORREF colour, bool hot)
{
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | ReadingFlags();
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colour);
    const int columns = ColumnCount();
    const int width = textRect.Width();
    int left = textRect.left;
    int start = 0;
    for (int column = 0; column < columns; ++column) {
        const bool last = column == columns - 1;
        const int right = last ? textRect.right : left + columnWidths[static_cast<std::size_t>(column)] * width / 100;
        // The last column shows what the tabs leave over, tabs as blanks.
        const int tab = last ? -1 : text.Find(L'\t', start);
        CString part = tab < 0 ? text.Mid(start) : text.Mid(start, tab - start);
        part.Replace(L'\t', L' ');
        start = tab < 0 ? text.GetLength() : tab + 1;
        if (!hot && column % 2 == 1)
            dc.FillRect(left, textRect.top, right, textRect.bottom, alternateColumnColor);
        if (!hot && column > 0)
            dc.FillRect(left, textRect.top, left + 1, textRect.bottom, GetThemeColor(THEME_FRAME));
        CRect cell = dc.MirrorRect(CRect(left + kColumnMargin, textRect.top, right - kColumnMargin, textRect.bottom));
        dc.m_pDC->DrawText(part, &cell, format);
        left = right;
    }
}

void CCtrlComboBase::DrawCheck(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item, COLORREF background)
{
    if ((item.kind & (kComboItemRadio | kComboItemCheck)) != 0) {
        const int top = check.top + (check.Height() - kStateImageSize) / 2;
        const CRect image = dc.MirrorRect(CRect(check.left, top, check.left + kStateImageSize, top + kStateImageSize));
        if (CGrfxImageList* const states = GetCheckImageList())
            states->DrawOnDC(dc.m_pDC, item.state != 0 ? 2 : 1, image.left, image.top, kStateImageSize, false,
                static_cast<COLORREF>(-1), false, 0);
    } else if ((item.kind & kComboItemCounter) != 0) {
        DrawCounter(dc, check, item, background);
    } else if ((item.kind & kComboItemChoices) != 0) {
        DrawChoice(dc, check, item);
    }
}

void CCtrlComboBase::DrawCounter(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item, COLORREF background)
{
    const CRect box(check.left, check.top + 1, check.left + kCounterBoxWidth, check.bottom - 1);
    FillGradientBox(dc, box);
    if (item.state > 0) {
        CString value;
        value.Format(L"%d", item.state);
        CFont* const previousFont = dc.SelectFont(m_normalFont);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetThemeColor(THEME_TEXT));
        CRect shown = dc.MirrorRect(box);
        dc.m_pDC->DrawText(value, &shown, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
        dc.SelectFont(previousFont);
    }
    CPen outline(PS_SOLID, 1, background);
    CBrush fill(GetThemeColor(THEME_FRAME));
    CGdiObject* const previousPen = dc.SelectObject(&outline);
    CGdiObject* const previousBrush = dc.SelectObject(&fill);
    const int left = check.right - kCounterArrowWidth;
    const int right = check.right;
    const int middle = left + kCounterArrowWidth / 2;
    const int split = check.top + kCounterArrowWidth;
    POINT up[3] = {{left, split - 1}, {middle, check.top + 2}, {right, split - 1}};
    POINT down[3] = {{left, split + 1}, {right, split + 1}, {middle, split + 6}};
    dc.Polygon(up, 3);
    dc.Polygon(down, 3);
    dc.SelectObject(previousBrush);
    dc.SelectObject(previousPen);
}

void CCtrlComboBase::DrawChoice(CGrfxDC& dc, const CRect& check, const CCtrlComboBaseItem& item)
{
    CRect box(check.left, check.top + 1, check.left + kChoiceBoxWidth, check.bottom + 1);
    box.DeflateRect(1, 1);
    FillGradientBox(dc, box);
    if (item.state == 0)
        return;
    if (m_checked.GetCount() < 2) {
        const int left = box.left + (box.Width() - kStateImageSize) / 2;
        const int top = box.top + (box.Height() - kStateImageSize) / 2;
        const CRect image = dc.MirrorRect(CRect(left, top, left + kStateImageSize, top + kStateImageSize));
        if (CGrfxImageList* const states = GetCheckImageList())
            states->DrawOnDC(dc.m_pDC, kChosenStateImage, image.left, image.top, kStateImageSize, false,
                static_cast<COLORREF>(-1), false, 0);
        return;
    }
    const bool all = (item.kind & kComboItemAll) != 0;
    const bool any = !all && (item.kind & kComboItemAny) != 0;
    const CString badge = all ? L"All" : any ? L"Any" : L"One";
    CFont* const previousFont = dc.SelectFont(m_normalFont);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(all ? RGB(255, 0, 0) : any ? RGB(0, 0, 255) : RGB(0, 128, 0));
    CRect shown = dc.MirrorRect(box);
    dc.m_pDC->DrawText(badge, &shown, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_NOPREFIX);
    dc.SelectFont(previousFont);
}

void CCtrlComboBase::DrawFace(CDC* cdc)
{
    CRect client;
    GetClientRect(&client);
    CGrfxDC dc(nullptr, false, cdc, client, 0);
    const FaceColors colours = ColorsOfFace(highlighted, IsEnabled() != FALSE);
    const bool listOnly = (GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST;
    dc.FillRect(client.left, client.top, client.right, client.bottom, listOnly ? colours.background : kWhite);
    const bool buttonLeft = listOnly && g_bRightToLeft;
    DrawDropFieldFace(dc, client,
        DropFieldLook{.field = colours.background,
            .frame = colours.frame,
            .button = colours.button,
            .arrow = colours.arrow,
            .buttonLeft = buttonLeft});

    if (!listOnly)
        return;
    CString text = m_displayText;
    if (!columnWidths.empty())
        text.Replace(L'\t', L' ');
    CRect shown = DropFieldTextRect(client, CSize(6, 1), buttonLeft);
    CFont* const previousFont = dc.SelectFont(GetFaceFont());
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(colours.text);
    dc.m_pDC->DrawText(text, &shown, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS | ReadingFlags());
    dc.SelectFont(previousFont);
}
