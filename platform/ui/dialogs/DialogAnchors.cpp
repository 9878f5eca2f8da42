#include "platform/ui/dialogs/DialogAnchors.h"

#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowTree.h"

#include <algorithm>

namespace {

RECT PlaceInParent(HWND control, HWND dialog)
{
    RECT place{};
    GetWindowRect(control, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    // A mirrored dialog maps the corners swapped.
    if (place.left > place.right)
        std::swap(place.left, place.right);
    return place;
}

}  // namespace

void DialogAnchors::Capture(HWND dialog, int grownId)
{
    RECT client{};
    GetClientRect(dialog, &client);
    m_client = {client.right, client.bottom};
    m_controls.clear();
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        m_controls.push_back({child, PlaceInParent(child, dialog)});
    const HWND grown = GetDlgItem(dialog, grownId);
    m_grown = grown ? PlaceInParent(grown, dialog) : RECT{};
}

void DialogAnchors::Apply(HWND dialog) const
{
    RECT client{};
    GetClientRect(dialog, &client);
    const LONG dx = std::max<LONG>(0, client.right - m_client.cx);
    const LONG dy = std::max<LONG>(0, client.bottom - m_client.cy);
    const LONG middle = (m_grown.left + m_grown.right) / 2;
    for (const Placed& each : m_controls) {
        if (!IsWindow(each.control))
            continue;
        RECT place = each.place;
        if (place.left >= middle) {
            place.left += dx;
            place.right += dx;
        } else if (place.right > middle) {
            place.right += dx;
        }
        if (place.top >= m_grown.bottom) {
            place.top += dy;
            place.bottom += dy;
        } else if (place.bottom >= m_grown.bottom) {
            place.bottom += dy;
        }
        SetWindowPos(each.control, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
            SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
