/*
 * Supplies the splitter tests with a popup host window, a grid of counted panes filling it and
 * helpers that convert coordinates. The host owns the popup, and destroying it ends the splitter
 * and pane windows inside.
 */
#include "tests/platform/mfc/SplitterFixture.h"

#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"

#include <vector>

namespace splitter_test {

CTestSplitter::CTestSplitter(bool thin)
{
    if (!thin)
        return;
    // These replace the sizes the base constructor chose, so they must be set before layout uses
    // them.
    m_cxSplitter = m_cySplitter = 5;
    m_cxBorderShare = m_cyBorderShare = 0;
    m_cxSplitterGap = m_cySplitterGap = 5;
    m_cxBorder = m_cyBorder = 2;
}

IMPLEMENT_DYNCREATE(CCountedPane, CView)

int CCountedPane::deleted = 0;

CCountedPane::~CCountedPane()
{
    ++deleted;
}

SplitterHost::SplitterHost(SIZE client)
    : m_window(m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{100, 100, 100 + client.cx, 100 + client.cy}))
{
}

SplitterHost::~SplitterHost()
{
    DestroyWindow(m_window);
}

CWnd* SplitterHost::Parent() const
{
    return CWnd::FromHandle(m_window);
}

POINT SplitterHost::Screen(POINT client) const
{
    ClientToScreen(m_window, &client);
    return client;
}

bool SplitterHost::Split(
    CSplitterWnd& splitter, std::initializer_list<int> heights, std::initializer_list<int> widths) const
{
    // Heights give the rows and widths the columns: {100, 50} with {80} makes two panes, 80 x 100
    // and 80 x 50.
    const std::vector<int> rows(heights);
    const std::vector<int> columns(widths);
    if (!splitter.CreateStatic(Parent(), static_cast<int>(rows.size()), static_cast<int>(columns.size())))
        return false;
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (std::size_t column = 0; column < columns.size(); ++column)
            if (!splitter.CreateView(static_cast<int>(row), static_cast<int>(column), RUNTIME_CLASS(CCountedPane),
                    SIZE{columns[column], rows[row]}, nullptr))
                return false;
    RECT client;
    GetClientRect(m_window, &client);
    // Comes last, because the layout it starts needs a pane in each cell.
    splitter.MoveWindow(&client);
    return true;
}

RECT PlaceOf(const CWnd* window)
{
    RECT rect;
    GetWindowRect(window->m_hWnd, &rect);
    // A RECT is two adjacent points, hence the count of 2; the null source window means screen
    // coordinates.
    MapWindowPoints(nullptr, GetParent(window->m_hWnd), reinterpret_cast<LPPOINT>(&rect), 2);
    return rect;
}

}  // namespace splitter_test
