/*
 * Animates a segment between the two ends of a bar, driven by its owner's calls to Step instead of
 * a timer. Step checks the counter, lets Advance move head and tail by one step and paints
 * synchronously. Positions run from 0 to m_range and are scaled to pixels only in OnPaint.
 */
#include "controls/status/CtrlProgressIndefinite.h"

#include "controls/paint/GradientFills.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxGradient.h"
#include "graphics/GrfxMemDC.h"
#include "platform/mfc/WindowMessageEntries.h"
#include "platform/win/TickCount.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCtrlProgressIndefinite, CStatic)

BEGIN_MESSAGE_MAP(CCtrlProgressIndefinite, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CCtrlProgressIndefinite::SetColors(COLORREF tailColor, COLORREF headColor)
{
    m_tailColor = m_leftColor = tailColor;
    m_headColor = m_rightColor = headColor;
}

void CCtrlProgressIndefinite::SetBkColor(COLORREF color)
{
    m_backgroundColor = color;
}

LONGLONG CCtrlProgressIndefinite::ReadCounter() const
{
    LARGE_INTEGER count{};
    QueryPerformanceCounter(&count);
    return count.QuadPart;
}

int CCtrlProgressIndefinite::Step()
{
    const LONGLONG now = ReadCounter();
    const bool wentBack = static_cast<DWORD>(now) < static_cast<DWORD>(m_lastStepTime);
    if (now - m_lastStepTime < kStepInterval && !wentBack)
        return m_head;
    m_lastStepTime = now;
    Advance();
    Invalidate();
    // Paints before returning, since a caller busy in its work loop may not be handling messages.
    UpdateWindow();
    return m_head;
}

// Each call does one thing: move the head, rest for a step at the end, drain the tail, or turn.
// Rightward with the default values, the head reaches 100 with the tail at 61, the next call only
// sets m_draining, and 39 more bring the tail to 100. The call after that turns, with the head at
// 99.
void CCtrlProgressIndefinite::Advance()
{
    const int end = m_backward ? 0 : m_range;
    if (m_head != end) {
        m_head = m_backward ? std::max(m_head - m_step, 0) : std::min(m_head + m_step, m_range);
        MoveTail();
    } else if (!m_draining) {
        m_draining = true;
    } else if (m_tail != end) {
        MoveTail();
    } else {
        m_draining = false;
        // The head restarts one step inside the end just reached, so it must be worked out before
        // m_backward flips.
        m_head = m_backward ? m_step : m_range - m_step;
        m_tail = end;
        m_backward = !m_backward;
        m_leftColor = m_backward ? m_headColor : m_tailColor;
        m_rightColor = m_backward ? m_tailColor : m_headColor;
    }
}

void CCtrlProgressIndefinite::MoveTail()
{
    // The tail waits until the head has run a segment's length from its starting end: it first
    // moves when the head reaches 40. While draining it moves regardless.
    const int run = m_backward ? m_range - m_head : m_head;
    if (!m_draining && run < m_segmentLength)
        return;
    m_tail = std::clamp(m_tail + (m_backward ? -m_step : m_step), 0, m_range);
}

void CCtrlProgressIndefinite::OnPaint()
{
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    CGrfxMemDC dc(&paint, &client);
    const int width = client.Width();
    const int tailX = client.left + m_tail * width / m_range;
    const int headX = client.left + m_head * width / m_range;
    // Going left, the head lies left of the tail, so the edges are sorted.
    const CRect segment(std::min(tailX, headX), client.top, std::max(tailX, headX), client.bottom);

    dc.FillSolidRect(client.left, client.top, segment.left - client.left, client.Height(), m_backgroundColor);
    dc.FillSolidRect(segment.right, client.top, client.right - segment.right, client.Height(), m_backgroundColor);
    if (segment.IsRectEmpty())
        return;
    CBrush frame(GetThemeColor(THEME_LINE));
    dc.FrameRect(&segment, &frame);
    CRect inner = segment;
    inner.DeflateRect(1, 1);
    if (!inner.IsRectEmpty())
        FillGradientRect(&dc, inner.left, inner.top, inner.right, inner.bottom, m_leftColor, m_rightColor,
            GRADIENT_LEFT_TO_RIGHT);
}
