#include "platform/ui/controls/ProgressControl.h"

#include "platform/gdi/Drawing.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/controls/ControlPaint.h"
#include "platform/ui/controls/ControlParent.h"
#include "platform/ui/controls/Progress.h"

#include <algorithm>

namespace {

// The blocks of a bar without PBS_SMOOTH: two thirds of the bar's height wide, this far apart.
constexpr int kProgressBlockGap = 2;
constexpr int kProgressInset = 1;

}  // namespace

ProgressControl::ProgressControl(HWND window, const CREATESTRUCT*) : m_window(window) {}

LRESULT ProgressControl::SetRange(int minimum, int maximum)
{
    const LRESULT before = MAKELONG(static_cast<WORD>(m_minimum), static_cast<WORD>(m_maximum));
    m_minimum = minimum;
    m_maximum = maximum;
    m_position = Clamped(m_position);
    InvalidateRect(m_window, nullptr, FALSE);
    return before;
}

int ProgressControl::Clamped(long long position) const
{
    return static_cast<int>(std::clamp<long long>(position, m_minimum, std::max(m_minimum, m_maximum)));
}

int ProgressControl::SetPosition(long long position)
{
    const int before = m_position;
    m_position = Clamped(position);
    if (m_position != before)
        InvalidateRect(m_window, nullptr, FALSE);
    return before;
}

int ProgressControl::FilledWidth(int width) const
{
    if (m_maximum <= m_minimum)
        return 0;
    return static_cast<int>(static_cast<long long>(m_position - m_minimum) * width / (static_cast<long long>(m_maximum) - m_minimum));
}

LRESULT ProgressControl::OnPaint()
{
    const ControlPaint paint(m_window);
    const HDC dc = paint.Dc();
    if (!dc)
        return 0;
    const RECT& client = paint.Client();
    FillRect(dc, &client, ControlBrush(m_window, WM_CTLCOLORSTATIC, dc));
    const RECT bar{client.left + kProgressInset, client.top + kProgressInset, client.right - kProgressInset, client.bottom - kProgressInset};
    const int width = std::max<int>(0, bar.right - bar.left);
    const int filled = FilledWidth(width);
    const HBRUSH highlight = GetSysColorBrush(COLOR_HIGHLIGHT);
    if ((static_cast<DWORD>(GetWindowLongPtr(m_window, GWL_STYLE)) & PBS_SMOOTH) != 0) {
        const RECT done{bar.left, bar.top, bar.left + filled, bar.bottom};
        FillRect(dc, &done, highlight);
        return 0;
    }
    // Whole blocks from the start edge, the last one reaching past the filled part.
    const int block = std::max(1, static_cast<int>(bar.bottom - bar.top) * 2 / 3);
    for (int left = 0; left < filled; left += block + kProgressBlockGap) {
        const RECT each{bar.left + left, bar.top, bar.left + std::min(left + block, width), bar.bottom};
        FillRect(dc, &each, highlight);
    }
    return 0;
}

std::optional<LRESULT> ProgressControl::Handle(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: return OnPaint();
    case WM_ERASEBKGND: return 1;  // the paint fills the whole bar
    case WM_SIZE:
    case WM_STYLECHANGED: InvalidateRect(m_window, nullptr, FALSE); return 0;
    case PBM_SETRANGE:
        return SetRange(LOWORD(static_cast<DWORD>(lParam)), HIWORD(static_cast<DWORD>(lParam)));
    case PBM_SETRANGE32: return SetRange(static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (auto* const range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = m_minimum;
            range->iHigh = m_maximum;
        }
        return wParam ? m_minimum : m_maximum;
    case PBM_SETPOS: return SetPosition(static_cast<int>(wParam));
    case PBM_GETPOS: return m_position;
    case PBM_SETSTEP: {
        const int before = m_step;
        m_step = static_cast<int>(wParam);
        return before;
    }
    case PBM_STEPIT: {
        const long long next = static_cast<long long>(m_position) + m_step;
        const long long span = std::max(1LL, static_cast<long long>(m_maximum) - m_minimum);
        return SetPosition(next > m_maximum ? m_minimum + (next - m_minimum) % span : next);
    }
    default: return std::nullopt;
    }
}
