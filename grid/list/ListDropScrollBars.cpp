#include "grid/list/ListDropScrollBars.h"

#include "controls/scroll/CtrlScrollBars.h"
#include "graphics/theme/ThemeColors.h"

namespace {

// The entries of the bars' colour set that take the theme's line colour.
constexpr int kLineEntries[] = {14, 16, 17, 19, 20, 21};

}  // namespace

void AttachDropScrollBars(CCtrlScrollBars& bars, CWnd* list)
{
    for (const int entry : kLineEntries)
        bars.m_colors[entry] = CDataColor(THEME_LINE, 0);
    bars.Attach(list, CCtrlScrollBars::kBoth, true);
    bars.ApplyColors();
}
