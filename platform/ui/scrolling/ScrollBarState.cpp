#include "platform/ui/scrolling/ScrollBarState.h"

#include <algorithm>
#include <cstdint>

namespace {

// Computed wide, so that no range of int overflows.
std::int64_t RangeSpan(const ScrollBarState& bar)
{
    return std::int64_t{bar.maximum} - bar.minimum;
}

}  // namespace

int ScrollBarState::Limit() const
{
    const std::int64_t page64 = std::max<std::int64_t>(page, 1);
    return static_cast<int>(std::max<std::int64_t>(std::int64_t{maximum} - (page64 - 1), minimum));
}

bool ScrollBarState::PageCoversRange() const
{
    return std::int64_t{page} > RangeSpan(*this);
}

bool ScrollBarState::Enabled() const
{
    return HasRange() && !PageCoversRange() && disabledArrows != ESB_DISABLE_BOTH;
}

int ScrollBarState::Clamped(int wanted) const
{
    return std::clamp(wanted, minimum, Limit());
}

void ScrollBarState::Clamp()
{
    page = static_cast<UINT>(std::min<std::int64_t>(page, RangeSpan(*this) + 1));
    position = Clamped(position);
    trackPosition = Clamped(trackPosition);
}
