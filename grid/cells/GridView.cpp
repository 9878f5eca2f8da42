/*
 * Builds a tree of views in which each leaf shows a grid and each inner view shows a splitter. A
 * view gets its grid ready in SetupGrid, reached through the initial update or from the view that
 * split itself. Split gives up the view's own grid for two new panes, and Unsplit moves the
 * content of the remaining pane up before the old splitter goes. Child windows get their places in
 * OnSize, so changes of structure end with Relayout. A moved splitter bar is only reported from
 * here; the panes stay until someone calls Unsplit.
 */
#include "grid/cells/GridView.h"

#include "controls/ControlMessages.h"
#include "controls/scroll/CtrlScrollBarColors.h"
#include "controls/scroll/CtrlScrollBars.h"
#include "controls/views/CtrlSplit.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/cell/GridHost.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/MessageMap.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/ui/windows/WindowStyles.h"
#include "vocabulary/WindowTranslation.h"

#include <array>
#include <utility>

namespace {

// The theme slots of scroll bar colours 3 to 13.
constexpr std::array<int, 11> kScrollBarSlots{3, 5, 5, 2, 2, 3, 3, 3, 5, 3, 3};
constexpr int kFirstHostedScrollBarColor = 3;
// A pane at most this size is shut, one at least kKeptPane is not.
constexpr int kShutPane = 9;
// The gap between the two limits is deliberate in effect: a pane of 10 pixels is neither shut nor
// kept, so such a drag is not reported.
constexpr int kKeptPane = 11;
constexpr int kPaintedRings = 3;

bool IsKind(const CWnd* window, const CRuntimeClass* kind)
{
    return window != nullptr && window->IsKindOf(kind);
}

bool IsGridViewPane(const CWnd* pane)
{
    return IsKind(pane, RUNTIME_CLASS(CGridView));
}

}  // namespace

// Split needs this run-time class for CreateView, which makes the panes through the constructor
// without arguments.
IMPLEMENT_DYNCREATE(CGridView, CBaseFormView)

BEGIN_MESSAGE_MAP(CGridView, CBaseFormView)
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_APP_SPLITTER_MOVED, &CGridView::OnSplitterMoved)
END_MESSAGE_MAP()

CGridView::CGridView()
    : CGridView(true)
{
}

CGridView::CGridView(bool autoDelete)
    : CBaseFormView(kTemplateId)
    , m_bAutoDelete(autoDelete)
    , m_pGrid(new CGridCells)
{
    // This reference is the view's own and is given back by Release(false) in ReleaseGrid, unless
    // Unsplit hands it to another view together with the pointer.
    m_pGrid->AddRef(false);
    // The splitter frames every other kind of pane; the first grid view tells it which are ours.
    CCtrlSplit::SetGridPaneTest(IsGridViewPane);
}

CGridView::~CGridView()
{
    Cleanup();
}

BOOL CGridView::Create(CWnd* parent)
{
    // Set before the window exists, so that the initial update finds an owner and does not fall
    // back on GetParent.
    m_pOwnerWnd = parent;
    if (!CBaseFormView::Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(), parent, kTemplateId))
        return FALSE;
    OnInitialUpdate();
    return TRUE;
}

void CGridView::OnInitialUpdate()
{
    // Lets the initial update be asked for more than once; the grid is set up only the first time.
    if (m_bInitialised)
        return;
    CBaseFormView::OnInitialUpdate();
    // A pane made by a splitter has not been through Create with a parent, so it starts with its
    // parent window. The SetupGrid call in Split then puts the real owner in its place.
    if (m_pOwnerWnd == nullptr)
        m_pOwnerWnd = GetParent();
    SetupGrid(m_pOwnerWnd);
    m_bInitialised = true;
}

// May run again on the same grid: the window and the entry in the host's list are made once, while
// owner, colours and bars are set each time.
void CGridView::SetupGrid(CWnd* owner)
{
    if (owner == nullptr || m_pGrid == nullptr)
        return;
    m_pOwnerWnd = owner;
    CGridHost* const host = GetThreadGridHost();
    if (m_pGrid->m_hWnd == nullptr) {
        // On failure the grid is not listed with the host, and a later call tries again because
        // the window handle is still null.
        if (!m_pGrid->Create(CRect(), this, kGridId, WS_CHILD))
            return;
        if (host != nullptr)
            host->AddLiveGrid(m_pGrid);
    }
    m_pGrid->SetGridOwner(host != nullptr ? host->GetHostedGridOwner() : nullptr);
    m_pGrid->SetKeepPosition(0);
    // This sets the brush of the window class, so it reaches the other windows of that class too.
    if (const HBRUSH brush = GetThemeBackgroundBrush())
        SetClassLongPtr(m_pGrid->m_hWnd, GCL_HBRBACKGROUND, reinterpret_cast<LONG_PTR>(brush));

    CCtrlScrollBars& bars = m_pGrid->GetScrollBars();
    // Index 0 fills colour 3 and index 10 fills colour 13; the colours below 3 are not touched
    // here.
    for (std::size_t index = 0; index < kScrollBarSlots.size(); ++index)
        bars.m_colors[kFirstHostedScrollBarColor + static_cast<int>(index)] = CDataColor(GetThemeColor(kScrollBarSlots[index]));
    bars.Attach(m_pGrid, CCtrlScrollBars::kBoth, true);
    bars.ApplyColors();
    if (CCtrlScrollBar* vertical = bars.GetBar(SB_VERT))
        vertical->SetExactWidth(true);
}

// Can be called repeatedly, as both steps do nothing once their member is empty.
void CGridView::Cleanup()
{
    ReleaseGrid();
    DeleteSplitter();
}

void CGridView::ReleaseGrid()
{
    if (m_pGrid == nullptr)
        return;
    // The host must drop the grid from its list while the pointer is still good, which is no
    // longer certain after Release.
    if (CGridHost* const host = GetThreadGridHost())
        host->RemoveLiveGrid(m_pGrid);
    // The grid may go with the reference: the member is cleared first.
    CGridCells* const grid = m_pGrid;
    m_pGrid = nullptr;
    grid->Release(false);
}

void CGridView::DeleteSplitter()
{
    m_splitter.reset();
}

// Climbs from the parent until a window is neither a splitter nor a grid view. A pane of a
// splitter inside a pane of another has depth 2, as the views between them are passed but not
// counted.
int CGridView::GetSplitDepth() const
{
    int depth = 0;
    for (const CWnd* window = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
         IsKind(window, RUNTIME_CLASS(CCtrlSplit)) || IsKind(window, RUNTIME_CLASS(CGridView));
         window = CWnd::FromHandlePermanent(::GetParent(window->m_hWnd))) {
        if (IsKind(window, RUNTIME_CLASS(CCtrlSplit)))
            ++depth;
    }
    return depth;
}

int CGridView::Split(bool twoRows)
{
    if (GetSplitDepth() >= kMaxSplitDepth)
        return 0;
    CRect client;
    GetClientRect(&client);
    // Splitting again discards both present panes with their grids. The client area was measured
    // before that.
    Unsplit(nullptr);

    m_splitter = std::make_unique<CCtrlSplit>();
    m_splitter->m_bHighlight = false;
    // Both panes ask for half the size: 800 pixels split into two columns gives 400 each.
    const CSize pane = twoRows ? CSize(client.Width(), client.Height() / 2) : CSize(client.Width() / 2, client.Height());
    const bool made = m_splitter->CreateStatic(this, twoRows ? 2 : 1, twoRows ? 1 : 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST) &&
                      m_splitter->CreateView(0, 0, RUNTIME_CLASS(CGridView), pane, nullptr) &&
                      m_splitter->CreateView(twoRows ? 1 : 0, twoRows ? 0 : 1, RUNTIME_CLASS(CGridView), pane, nullptr);
    if (!made) {
        DeleteSplitter();
        return 0;
    }
    // Released only when both panes exist, so a failed split of an undivided view leaves its grid
    // in place.
    ReleaseGrid();
    m_nSplit = 1;
    GetFirstPane()->SetupGrid(m_pOwnerWnd);
    GetLastPane()->SetupGrid(m_pOwnerWnd);
    Relayout();
    return 1;
}

// Ends the split and lets the content of the pane other than the one passed move up, be it a grid
// or a further splitter.
void CGridView::Unsplit(CGridView* pane)
{
    if (m_splitter == nullptr)
        return;
    // Has to be looked up first, because the panes are found through m_splitter, which is emptied
    // next.
    CGridView* const other = pane != nullptr ? GetOtherPane(pane) : nullptr;
    // The old splitter takes both panes with it; what moves up leaves them first.
    std::unique_ptr<CCtrlSplit> old = std::move(m_splitter);
    m_nSplit = 0;
    if (other != nullptr && other->m_splitter != nullptr) {
        m_splitter = std::move(other->m_splitter);
        // Windows are destroyed with their parent, so the inner splitter must hang from this view
        // before the old one is reset.
        m_splitter->SetParent(this);
        m_nSplit = other->m_nSplit;
    } else if (other != nullptr && other->m_pGrid != nullptr) {
        ReleaseGrid();
        // The reference moves with the pointer, so no count changes, and the pane finds null when
        // it cleans up after itself.
        m_pGrid = std::exchange(other->m_pGrid, nullptr);
        CCtrlScrollBars& bars = m_pGrid->GetScrollBars();
        // The scroll bars have windows of their own beside the grid and would be lost with the
        // pane if they stayed there.
        for (const int bar : {SB_HORZ, SB_VERT}) {
            if (CCtrlScrollBar* scrollBar = bars.GetBar(bar); scrollBar != nullptr && scrollBar->m_hWnd != nullptr)
                scrollBar->SetParent(this);
        }
        m_pGrid->SetParent(this);
    }
    old.reset();
    if (m_hWnd != nullptr)
        Relayout();
}

CGridView* CGridView::PaneAt(int row, int column) const
{
    if (m_splitter == nullptr || m_splitter->m_hWnd == nullptr)
        return nullptr;
    CWnd* const pane = m_splitter->GetPane(row, column);
    return IsGridViewPane(pane) ? static_cast<CGridView*>(pane) : nullptr;
}

CGridView* CGridView::GetFirstPane() const
{
    return PaneAt(0, 0);
}

CGridView* CGridView::GetLastPane() const
{
    if (m_splitter == nullptr || m_splitter->m_hWnd == nullptr)
        return nullptr;
    // After a splitter has come down to one row and one column this is the same pane as the first.
    return PaneAt(m_splitter->GetRowCount() - 1, m_splitter->GetColumnCount() - 1);
}

CGridView* CGridView::GetOtherPane(const CGridView* pane) const
{
    // A pane that is not the first, null included, is answered with the first pane.
    return pane == GetFirstPane() ? GetLastPane() : GetFirstPane();
}

void CGridView::Relayout()
{
    // The size of 0 in the message does not matter for the layout, since OnSize reads the client
    // area itself.
    SendMessage(WM_SIZE, SIZE_RESTORED, 0);
}

// Sizes are compared along the direction of the split. Panes of 5 and 300 pixels report the first
// as shut; 10 and 300, or 5 and 5, report nothing.
LRESULT CGridView::OnSplitterMoved(WPARAM, LPARAM)
{
    CGridView* const first = GetFirstPane();
    CGridView* const last = GetLastPane();
    if (first == nullptr || last == nullptr)
        return 0;
    CRect firstRect;
    CRect lastRect;
    first->GetWindowRect(&firstRect);
    last->GetWindowRect(&lastRect);
    int firstSize = 0;
    int lastSize = 0;
    if (m_splitter->GetRowCount() >= 2) {
        firstSize = firstRect.Height();
        lastSize = lastRect.Height();
    } else if (m_splitter->GetColumnCount() >= 2) {
        firstSize = firstRect.Width();
        lastSize = lastRect.Width();
    } else {
        return 0;
    }
    CGridView* shut = nullptr;
    CGridView* kept = nullptr;
    if (firstSize <= kShutPane && lastSize >= kKeptPane) {
        shut = first;
        kept = last;
    } else if (firstSize >= kKeptPane && lastSize <= kShutPane) {
        shut = last;
        kept = first;
    } else {
        return 0;
    }
    CGridHost* const host = GetThreadGridHost();
    CWnd* const window = host != nullptr ? host->GetPanesChangedWindow() : nullptr;
    // SendMessage returns only after the window has answered, and the answer may already have
    // removed the panes. For that reason neither pane is used after this call.
    if (window != nullptr && window->m_hWnd != nullptr)
        window->SendMessage(WM_APP_GRID_PANES_CHANGED, reinterpret_cast<WPARAM>(shut), reinterpret_cast<LPARAM>(kept));
    return 0;
}

void CGridView::OnSize(UINT type, int cx, int cy)
{
    CBaseFormView::OnSize(type, cx, cy);
    if (m_hWnd == nullptr)
        return;
    // A view inside a splitter is laid out a little larger than one at the top, as the checks
    // below show.
    const bool inPane = IsKind(CWnd::FromHandlePermanent(::GetParent(m_hWnd)), RUNTIME_CLASS(CCtrlSplit));
    CRect client;
    GetClientRect(&client);
    if (m_nSplit != 0 && m_splitter != nullptr && m_splitter->m_hWnd != nullptr) {
        // A splitter left with one pane hides its border outside the view.
        if (m_splitter->GetRowCount() == 1 && m_splitter->GetColumnCount() == 1)
            client.InflateRect(inPane ? 2 : 1, inPane ? 2 : 1);
        m_splitter->MoveWindow(&client);
        m_splitter->ShowWindow(SW_SHOW);
        if (m_pGrid != nullptr && m_pGrid->m_hWnd != nullptr)
            m_pGrid->ShowWindow(SW_HIDE);
    } else if (m_pGrid != nullptr && m_pGrid->m_hWnd != nullptr) {
        // A grid fills its pane, and leaves a one-pixel ring around it at the top.
        if (inPane)
            client.InflateRect(1, 1);
        // In a client area of 200 by 100 the grid gets (1, 1, 199, 99) at the top. In a pane the
        // two steps cancel out and it gets all of it.
        client.DeflateRect(1, 1);
        m_pGrid->SetKeepPosition(0);
        m_pGrid->MoveWindow(&client, TRUE);
        m_pGrid->ShowWindow(SW_SHOW);
    }
}

void CGridView::OnPaint()
{
    // While split, or left empty, the view has no grid and the base class paints it.
    if (m_pGrid == nullptr) {
        CBaseFormView::OnPaint();
        return;
    }
    CPaintDC dc(this);
    CRect ring;
    GetClientRect(&ring);
    const COLORREF color = GetThemeColor(THEME_WINDOW);
    for (int index = 0; index < kPaintedRings; ++index) {
        dc.Draw3dRect(&ring, color, color);
        ring.DeflateRect(1, 1);
    }
}

BOOL CGridView::OnEraseBkgnd(CDC*)
{
    // Reports the background as erased without filling it, which avoids flicker behind the child
    // windows.
    return TRUE;
}

BOOL CGridView::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (CBaseFormView::OnCommand(wParam, lParam))
        return TRUE;
    // A command nobody took here climbs to the parent, so one from a deeply nested pane can pass
    // through view after view. The parent's answer becomes the result.
    CWnd* const parent = GetParent();
    return parent != nullptr ? static_cast<BOOL>(parent->SendMessage(WM_COMMAND, wParam, lParam)) : FALSE;
}

void CGridView::PostNcDestroy()
{
    // Without automatic deletion the object outlives its window, and whoever created it has to
    // delete it.
    if (m_bAutoDelete)
        CBaseFormView::PostNcDestroy();
}
