#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <array>

namespace {

struct SystemMetric {
    int index;
    int value;
};

constexpr std::array<SystemMetric, 16> kSystemMetrics{{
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
}};

}  // namespace

int GetSystemMetrics(int index)
{
    const auto found = std::ranges::find(kSystemMetrics, index, &SystemMetric::index);
    return found == kSystemMetrics.end() ? 0 : found->value;
}
