/*
 * Picks a cell's background by testing five flags in order of precedence, the first match
 * deciding.
 */
#include "views/panes/model/VantorViolationColors.h"

namespace {

// A COLORREF holds blue, green, red from the high byte down, so 0x9696FF is a light red.
constexpr COLORREF kAccepted = 0xDFDFDF;
constexpr COLORREF kHard = 0x9696FF;
constexpr COLORREF kPlain = 0xC0C0FF;
constexpr COLORREF kDesirable = 0xC0E8FF;
constexpr COLORREF kWeak = 0xE7F6FF;

}  // namespace

CViolationBackground GetViolationBackground(const std::array<int, 5>& flags)
{
    const bool hard = flags[0] != 0;
    const bool plain = flags[1] != 0;
    const bool desirable = flags[2] != 0;
    const bool weak = flags[3] != 0;
    const bool accepted = flags[4] != 0;
    if (accepted)
        return {kAccepted, kAccepted, false};
    if (hard)
        return {kHard, kHard, false};
    if (plain && !desirable)
        return {kPlain, kPlain, false};
    if (desirable && !plain)
        return {kDesirable, kDesirable, false};
    if (weak && !plain && !desirable)
        return {kWeak, kWeak, false};
    // Plain with desirable ends here: {0,1,1,0,0} gives the pattern, as do five zeros.
    return {kPlain, kDesirable, true};
}
