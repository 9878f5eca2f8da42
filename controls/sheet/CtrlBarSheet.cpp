/*
 * Keeps the pages in two vectors and pairs each page with an entry in a side list, so that one
 * page number leads to both. AddPage registers a page without making its window. SetActivePage, to
 * which ActivateItem forwards, has GetPage make the window when needed, moves the mark in the
 * lists, hides the old page and shows the new one. OnSize recomputes the shared page area and
 * moves the page windows that exist. Init has to run before pages are added, and main pages go in
 * before second-list pages.
 */
#include "controls/sheet/CtrlBarSheet.h"

#include "graphics/theme/ThemeColors.h"
#include "platform/mfc/DC.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// Between a side list and the page area.
constexpr int kSideGap = 3;
constexpr int kItemInset = 4;
constexpr int kListInsetOnSize = 2;

}  // namespace

IMPLEMENT_DYNCREATE(CCtrlBarSheet, CWnd)

BEGIN_MESSAGE_MAP(CCtrlBarSheet, CWnd)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CCtrlBarSheet::CCtrlBarSheet(int lists)
    : m_pMainList(g_bRightToLeft ? &m_rightList : &m_leftList)
    , m_pSecondList(g_bRightToLeft ? &m_leftList : &m_rightList)
    , m_nLists(lists)
{
    m_leftList.m_pSheet = this;
    m_rightList.m_pSheet = this;
}

CCtrlBarSheet::~CCtrlBarSheet()
{
    // Both vectors are emptied whatever the list count, so a page handed to AddPage must come from
    // new and have no other owner.
    for (CCtrlBarSheetView* const view : m_mainPages)
        delete view;
    for (CCtrlBarSheetView* const view : m_secondPages)
        delete view;
}

void CCtrlBarSheet::Init()
{
    // Clipping the children keeps OnPaint's fill of the whole client area off the lists and pages.
    ModifyStyle(0, WS_CLIPCHILDREN);
    CRect client;
    GetClientRect(&client);
    m_leftList.Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, m_nSideWidth, client.bottom), this, 0);
    m_rightList.Create(nullptr, L"", WS_CHILD | WS_VISIBLE,
        CRect(client.right - m_nSideWidth, 0, client.right, client.bottom), this, 0);
    // With one list the second still gets a window, merely hidden, because OnSize and SetSideWidth
    // move both lists without testing each.
    if (m_nLists == 1)
        m_pSecondList->ShowWindow(SW_HIDE);
}

int CCtrlBarSheet::AddPage(CCtrlBarSheetView* view, const CString& title, const CGrfxImage& image, int list, int value)
{
    const bool second = list == 1;
    std::vector<CCtrlBarSheetView*>& pages = second ? m_secondPages : m_mainPages;
    CCtrlBarSheetSideView& side = second ? *m_pSecondList : *m_pMainList;
    pages.push_back(view);
    // A second-list number counts the main pages present at this moment: after 3 main pages, the
    // first second-list page gets 3. A main page added later would shift the numbers that ListOf
    // works out, but not those already stored.
    const int index = static_cast<int>(pages.size()) - 1 + (second ? static_cast<int>(m_mainPages.size()) : 0);
    view->SetOwner(this);
    view->m_title = title;
    view->m_nPageIndex = index;
    view->m_nSideEntry = side.AddItem(title, image);
    CCtrlBarSheetSideItem* const item = side.GetItem(view->m_nSideEntry, false);
    // The item carries the page number so that ActivateItem can switch pages without a search.
    item->m_nPageIndex = index;
    item->m_nValue = value;
    return index;
}

int CCtrlBarSheet::PageCount() const
{
    return static_cast<int>(m_mainPages.size()) + (m_nLists == 2 ? static_cast<int>(m_secondPages.size()) : 0);
}

CCtrlBarSheetSideView* CCtrlBarSheet::ListOf(int index, int& position) const
{
    const int mainCount = static_cast<int>(m_mainPages.size());
    // With one list PageCount leaves out the second vector, so its pages have no valid number.
    // With 3 main pages and two lists, number 4 becomes position 1 in the second list.
    if (index < 0 || index >= PageCount())
        return nullptr;
    position = index < mainCount ? index : index - mainCount;
    return index < mainCount ? m_pMainList : m_pSecondList;
}

CCtrlBarSheetView* CCtrlBarSheet::GetPage(int index, bool create)
{
    int position = 0;
    const CCtrlBarSheetSideView* const list = ListOf(index, position);
    if (list == nullptr)
        return nullptr;
    CCtrlBarSheetView* const view = list == m_pMainList ? m_mainPages[position] : m_secondPages[position];
    if (view->m_bCreated || !create)
        return view;

    const CRect area = PageAreaFor(1);
    // OnSize normally sets the shared area; while it is still empty, this page's area stands in,
    // because the minimum size below is read from it.
    if (m_rcPageArea.IsRectEmpty())
        m_rcPageArea = area;
    BeginWaitCursor();
    if (view->CreatePage(this, area)) {
        view->MoveWindow(&area);
        view->m_resize.SetMinSize(SIZE{m_rcPageArea.Width(), m_rcPageArea.Height()});
    }
    EndWaitCursor();
    // The page is returned even when CreatePage fails, so callers test m_hWnd before they touch
    // the window.
    return view;
}

void CCtrlBarSheet::SetActivePage(int index)
{
    if (index == m_nActivePage)
        return;
    CCtrlBarSheetView* const view = GetPage(index, true);
    if (view == nullptr)
        return;
    // The page is asked before anything changes: on 0 the old page and the list marks stay as they
    // were. On 2 the switch goes through, but the new page's window stays hidden.
    const int answer = view->OnSetActive();
    if (answer == 0)
        return;

    int position = 0;
    CCtrlBarSheetSideView* const marked = ListOf(index, position);
    // Just one of the two lists may carry a mark, so the other one's selection is set to -1.
    CCtrlBarSheetSideView* const cleared = marked == m_pMainList ? m_pSecondList : m_pMainList;
    marked->m_nSelected = position;
    marked->Repaint();
    if (cleared->m_hWnd != nullptr) {
        cleared->m_nSelected = -1;
        cleared->Repaint();
    }

    // m_nActivePage must still hold the old number here, which is why it is updated last. Before
    // the first activation it is -1, and GetPage then gives null.
    if (CCtrlBarSheetView* const previous = GetPage(m_nActivePage, false); previous != nullptr) {
        previous->OnKillActive();
        if (previous->m_hWnd != nullptr)
            previous->ShowWindow(SW_HIDE);
    }
    if (view->m_hWnd != nullptr) {
        view->ShowWindow(answer == 2 ? SW_HIDE : SW_SHOW);
        if (answer != 2)
            view->UpdateWindow();
    }
    m_nActivePage = index;
}

void CCtrlBarSheet::ActivateItem(CCtrlBarSheetSideItem* item)
{
    SetActivePage(item->m_nPageIndex);
}

int CCtrlBarSheet::GetPageIndex(const CCtrlBarSheetView* view) const
{
    const auto main = std::find(m_mainPages.begin(), m_mainPages.end(), view);
    if (main != m_mainPages.end())
        return static_cast<int>(main - m_mainPages.begin());
    const auto second = std::find(m_secondPages.begin(), m_secondPages.end(), view);
    if (m_nLists == 2 && second != m_secondPages.end())
        return static_cast<int>(m_mainPages.size() + (second - m_secondPages.begin()));
    return -1;
}

CCtrlBarSheetSideView& CCtrlBarSheet::ListOfItem(const CCtrlBarSheetSideItem& item)
{
    // The cast relies on the item having been made with its side list as owner.
    return *static_cast<CCtrlBarSheetSideView*>(item.m_pOwner);
}

CCtrlBarSheetSideItem* CCtrlBarSheet::ItemOf(const CCtrlBarSheetView* view) const
{
    int position = 0;
    // A view that is not in the sheet gets -1 and so a null list; it is then never dereferenced,
    // and setting its title or image does nothing.
    const CCtrlBarSheetSideView* const list = ListOf(GetPageIndex(view), position);
    return list != nullptr ? list->GetItem(view->m_nSideEntry, false) : nullptr;
}

void CCtrlBarSheet::SetPageTitle(CCtrlBarSheetView* view, const CString& title)
{
    if (CCtrlBarSheetSideItem* const item = ItemOf(view)) {
        item->SetText(CDataStringID(title));
        ListOfItem(*item).Repaint();
    }
}

void CCtrlBarSheet::SetPageImage(CCtrlBarSheetView* view, const CGrfxImage& image)
{
    if (CCtrlBarSheetSideItem* const item = ItemOf(view)) {
        item->SetSideImage(image);
        ListOfItem(*item).Repaint();
    }
}

void CCtrlBarSheet::HidePage(CCtrlBarSheetView* view, bool hide)
{
    int position = 0;
    CCtrlBarSheetSideView* const list = ListOf(GetPageIndex(view), position);
    if (list == nullptr)
        return;
    // Only the list entry is hidden: the page keeps its place in the vector, so the other pages'
    // numbers do not move.
    list->SetItemHidden(*list->GetItem(view->m_nSideEntry, false), hide);
    list->Repaint();
}

void CCtrlBarSheet::SetSideWidth(int width)
{
    // The widths are stored even without a window, and Init reads the side width later. A side of
    // 90 gives items of 86.
    m_nSideWidth = width;
    m_leftList.m_nItemWidth = width - kItemInset;
    m_rightList.m_nItemWidth = width - kItemInset;
    if (m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    m_leftList.MoveWindow(kItemInset, 0, width, client.bottom);
    m_rightList.MoveWindow(client.right - width - kItemInset, 0, width, client.bottom);
}

void CCtrlBarSheet::SetItemHeight(int height)
{
    m_pMainList->SetItemHeight(height);
    if (m_nLists == 2)
        m_pSecondList->SetItemHeight(height);
}

void CCtrlBarSheet::SetItemGap(int gap)
{
    m_pMainList->m_nGap = gap;
    if (m_nLists == 2)
        m_pSecondList->m_nGap = gap;
}

void CCtrlBarSheet::SetSideFont(const CString&, int)
{
    m_pMainList->Repaint();
    if (m_nLists == 2)
        m_pSecondList->Repaint();
}

CRect CCtrlBarSheet::PageAreaFor(int extraBottom) const
{
    CRect area;
    GetClientRect(&area);
    area.bottom += extraBottom;
    // With two lists both sides are trimmed, with one only the main list's side, which is the
    // right in a right-to-left program. For a client 600 wide and a side of 74, 77 comes off each
    // trimmed side: 77 to 600 with one list on the left, 77 to 523 with two.
    const int side = m_nSideWidth + kSideGap;
    const bool trimLeft = m_pMainList == &m_leftList || m_nLists == 2;
    const bool trimRight = m_pMainList == &m_rightList || m_nLists == 2;
    if (trimLeft)
        area.left += side;
    if (trimRight)
        area.right -= side;
    return area;
}

template <typename Visit>
void CCtrlBarSheet::ForEachPageWindow(Visit visit)
{
    for (const auto* pages : {&m_mainPages, &m_secondPages}) {
        for (CCtrlBarSheetView* const view : *pages) {
            if (view->m_hWnd != nullptr)
                visit(*view);
        }
    }
}

void CCtrlBarSheet::OnSize(UINT type, int cx, int cy)
{
    CWnd::OnSize(type, cx, cy);
    // A size message can arrive before Init has made the lists.
    if (m_leftList.m_hWnd == nullptr)
        return;
    m_leftList.MoveWindow(kListInsetOnSize, 0, m_nSideWidth, cy);
    m_rightList.MoveWindow(cx - m_nSideWidth - kListInsetOnSize, 0, m_nSideWidth, cy);
    m_pMainList->ShowWindow(SW_SHOW);
    m_pSecondList->ShowWindow(m_nLists == 2 ? SW_SHOW : SW_HIDE);
    m_rcPageArea = PageAreaFor(2);
    ForEachPageWindow([this](CCtrlBarSheetView& view) { view.MoveWindow(&m_rcPageArea); });
}

void CCtrlBarSheet::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    paint.FillSolidRect(&client, GetThemeColor(THEME_WINDOW));
}

BOOL CCtrlBarSheet::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole background itself, so a separate erase would only add flicker.
    return TRUE;
}

void CCtrlBarSheet::OnDestroy()
{
    // A parent gets WM_DESTROY before its children are destroyed, so the page windows still exist
    // when the pages are told.
    ForEachPageWindow([](CCtrlBarSheetView& view) { view.OnSheetDestroy(); });
    CWnd::OnDestroy();
}
