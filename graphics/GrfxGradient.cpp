/*
 * Fills a rectangle with bands whose colour moves evenly from one colour to another, passing each
 * band to the caller's fill function. The colour difference sets the number of bands, a fractional
 * position walks from the starting edge to the far one, and a closing strip covers whatever
 * remains.
 */
#include "graphics/GrfxGradient.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// Plain ints let the differences between channels go negative; the top byte of the colour is
// dropped.
std::array<int, 3> ChannelsOf(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

}  // namespace

COLORREF FillGradientBands(const RECT& rect, COLORREF from, COLORREF to, int direction, int length,
    const std::function<void(const RECT& band, COLORREF colour)>& fill)
{
    const std::array<int, 3> first = ChannelsOf(from);
    const std::array<int, 3> last = ChannelsOf(to);
    int steps = 0;
    for (std::size_t channel = 0; channel < 3; ++channel)
        steps = std::max(steps, std::abs(last[channel] - first[channel]));
    // Also keeps the divisions by steps below from dividing by zero.
    if (steps == 0) {
        fill(rect, to);
        return to;
    }
    const bool vertical = direction == GRADIENT_BOTTOM_TO_TOP;
    const int extent = vertical ? rect.bottom - rect.top : rect.right - rect.left;
    const bool wholeExtent = length == -1 || length == extent;
    if (length == -1)
        length = extent;
    // Kept fractional so that rounding does not add up: bands of 2.5 from 0 end at 2, 5, 7 and 10.
    // With more steps than pixels some bands are empty, and fill is called for those too.
    const double band = static_cast<double>(length) / steps;
    std::array<double, 3> current{};
    std::array<double, 3> increment{};
    for (std::size_t channel = 0; channel < 3; ++channel) {
        current[channel] = first[channel];
        increment[channel] = static_cast<double>(last[channel] - first[channel]) / steps;
    }
    const auto colourNow = [&current] {
        return RGB(static_cast<BYTE>(current[0]), static_cast<BYTE>(current[1]), static_cast<BYTE>(current[2]));
    };
    // The band between two positions along the direction, across the whole other extent.
    const auto bandBetween = [&rect, direction](int near, int far) {
        // Walking left or up, the far position is the smaller one, so the edges are swapped to
        // keep the rectangle in normal order.
        switch (direction) {
        case GRADIENT_LEFT_TO_RIGHT: return RECT{near, rect.top, far, rect.bottom};
        case GRADIENT_RIGHT_TO_LEFT: return RECT{far, rect.top, near, rect.bottom};
        default: return RECT{rect.left, far, rect.right, near};
        }
    };
    // Tested after the case without steps, which fills the rectangle whatever the direction.
    if (direction != GRADIENT_LEFT_TO_RIGHT && direction != GRADIENT_RIGHT_TO_LEFT && !vertical)
        return from;
    // Forward from the left, or back from the right or the bottom.
    const double sign = direction == GRADIENT_LEFT_TO_RIGHT ? 1.0 : -1.0;
    const int farEdge = direction == GRADIENT_LEFT_TO_RIGHT ? rect.right
                        : direction == GRADIENT_RIGHT_TO_LEFT ? rect.left
                                                              : rect.top;
    double position = direction == GRADIENT_LEFT_TO_RIGHT ? rect.left
                      : direction == GRADIENT_RIGHT_TO_LEFT ? rect.right
                                                            : rect.bottom;
    const auto within = [&](int next) { return sign > 0 ? next <= farEdge : next >= farEdge; };
    bool drawn = false;
    for (int step = 0; step <= steps; ++step) {
        const int next = static_cast<int>(position + sign * band);
        // A length greater than the extent reaches the edge early: 200 over 100 with ten steps
        // stops after five bands.
        if (!within(next))
            break;
        fill(bandBetween(static_cast<int>(position), next), colourNow());
        drawn = true;
        position += sign * band;
        for (std::size_t channel = 0; channel < 3; ++channel)
            current[channel] += increment[channel];
    }
    // Steps back so that the closing strip paints over the last band: ten bands of 10 end at 100,
    // and the strip runs from 90 to 100. If no band fitted, it covers the whole rectangle.
    if (drawn)
        position -= sign * band;
    const COLORREF final = wholeExtent ? to : colourNow();
    fill(bandBetween(static_cast<int>(position), farEdge), final);
    return final;
}
