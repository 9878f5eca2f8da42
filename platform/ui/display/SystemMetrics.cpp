/*
 * Answers each metric from one of two sources: sizes that depend on the monitors are worked out
 * anew at each call, and the others come from a constant table. The monitors are asked first, and
 * an index that neither source knows gives 0.
 */
#include "platform/ui/display/SystemMetrics.h"

#include "platform/ui/display/Monitors.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

struct SystemMetric {
    int index;
    int value;
};

// The count has to match the entries: with too few, the rest would be zero-filled and carry index
// 0.
constexpr std::array<SystemMetric, 26> kSystemMetrics{{
    {SM_CXBORDER, 1},
    {SM_CYBORDER, 1},
    {SM_CXEDGE, 2},
    {SM_CYEDGE, 2},
    {SM_CXFRAME, 4},
    {SM_CYFRAME, 4},
    {SM_CXDOUBLECLK, 4},
    {SM_CYDOUBLECLK, 4},
    {SM_CYCAPTION, 23},
    {SM_CYSMCAPTION, 17},
    {SM_CXICON, 32},
    {SM_CYICON, 32},
    {SM_CXCURSOR, 32},
    {SM_CYCURSOR, 32},
    {SM_CXSMICON, 16},
    {SM_CYSMICON, 16},
    {SM_CXVSCROLL, 17},
    {SM_CYHSCROLL, 17},
    {SM_CYVSCROLL, 17},
    {SM_CXHSCROLL, 17},
    {SM_CXHTHUMB, 17},
    {SM_CYVTHUMB, 17},
    {SM_CXMENUCHECK, 15},
    {SM_CYMENUCHECK, 15},
    {SM_CXMINTRACK, 136},
    {SM_CYMINTRACK, 39},
}};

// The metrics that change with the back end's list of monitors; nothing for the others.
std::optional<int> MonitorMetric(int index)
{
    switch (index) {
    case SM_CXSCREEN: {
        const RECT screen = PrimaryMonitor().screen;
        return screen.right - screen.left;
    }
    case SM_CYSCREEN: {
        const RECT screen = PrimaryMonitor().screen;
        return screen.bottom - screen.top;
    }
    case SM_CXMAXTRACK: {
        const RECT all = VirtualScreen();
        // One frame on each side: a width of 1920 gives 1928. The nested call ends in the table,
        // as SM_CXFRAME has no case here.
        return all.right - all.left + 2 * GetSystemMetrics(SM_CXFRAME);
    }
    case SM_CYMAXTRACK: {
        const RECT all = VirtualScreen();
        return all.bottom - all.top + 2 * GetSystemMetrics(SM_CYFRAME);
    }
    default: return std::nullopt;
    }
}

}  // namespace

int GetSystemMetrics(int index)
{
    // A value of 0, as without monitors, still counts as an answer.
    if (const auto fromMonitors = MonitorMetric(index))
        return *fromMonitors;
    const auto found = std::ranges::find(kSystemMetrics, index, &SystemMetric::index);
    return found == kSystemMetrics.end() ? 0 : found->value;
}
