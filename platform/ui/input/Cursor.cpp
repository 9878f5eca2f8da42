/*
 * Turns system shape ids and PNG resources into cursor handles, all kept in one process-wide
 * handle table, and holds the cursor in use and the show count. Loading tries the system shapes
 * first, then the program's resources. The back end is called when another handle is set while the
 * count is 0 or more, and when the count steps between -1 and 0.
 */
#include "platform/ui/input/Cursor.h"

#include "platform/gdi/images/ImageFormat.h"
#include "platform/gdi/handles/ObjectHandles.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <optional>
#include <string_view>

namespace {

// A shape's position here is also the position of its handle in SystemCursor, so both arrays take
// their size from this one.
const std::array<LPCWSTR, 9> kSystemShapes{
    IDC_ARROW, IDC_IBEAM, IDC_WAIT, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZEWE, IDC_SIZENS, IDC_SIZEALL, IDC_NO};

ObjectHandles<const Cursor, HCURSOR>& CursorHandles()
{
    // Never destroyed: cursors may be ended by threads that outlive main.
    static auto* const handles = new ObjectHandles<const Cursor, HCURSOR>;
    return *handles;
}

std::atomic<HCURSOR> g_currentCursor = nullptr;
std::atomic<int> g_showCount = 0;

// Takes exactly two decimal integers with a comma between: "12,7" gives {12, 7}, while "12", "12,
// 7" and "12,7" with a trailing line break give nullopt, since from_chars skips no spaces and the
// second number must reach the end.
std::optional<POINT> ParsedHotSpot(std::span<const BYTE> text)
{
    const std::string_view digits(reinterpret_cast<const char*>(text.data()), text.size());
    POINT hotSpot{};
    const auto x = std::from_chars(digits.data(), digits.data() + digits.size(), hotSpot.x);
    // The end is tested before x.ptr is read, as the text need not have a character after its
    // digits.
    if (x.ec != std::errc() || x.ptr == digits.data() + digits.size() || *x.ptr != ',')
        return std::nullopt;
    const auto y = std::from_chars(x.ptr + 1, digits.data() + digits.size(), hotSpot.y);
    if (y.ec != std::errc() || y.ptr != digits.data() + digits.size())
        return std::nullopt;
    return hotSpot;
}

HCURSOR LoadCursorResource(LPCWSTR name)
{
    const auto png = ResourceBytes(name, RT_CURSOR);
    if (!png)
        return nullptr;
    const auto hotSpotText = ResourceBytes(name, RT_GROUP_CURSOR);
    // A missing hot spot and a malformed one both become nullopt, so both are reported as
    // ERROR_INVALID_DATA.
    const auto hotSpot = hotSpotText ? ParsedHotSpot(*hotSpotText) : std::nullopt;
    if (DetectImageFormat(*png) != ImageFormat::Png || !hotSpot) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return CursorHandles().Open(std::make_shared<const Cursor>(*png, *hotSpot));
}

}  // namespace

Cursor::Cursor(WORD systemShape)
    : m_systemShape(systemShape)
    , m_hotSpot{}
{
}

Cursor::Cursor(std::span<const BYTE> png, POINT hotSpot)
    : m_systemShape(0)
    , m_png(png)
    , m_hotSpot(hotSpot)
{
}

std::shared_ptr<const Cursor> Cursor::Find(HCURSOR cursor)
{
    return CursorHandles().Find(cursor);
}

HCURSOR Cursor::SystemCursor(LPCWSTR id)
{
    // Initialised once even when threads race here, so a shape has the same handle in each call;
    // DestroyCursor relies on that to recognise it.
    static const std::array<HCURSOR, kSystemShapes.size()> handles = [] {
        std::array<HCURSOR, kSystemShapes.size()> opened{};
        std::ranges::transform(kSystemShapes, opened.begin(), [](LPCWSTR shape) {
            // An IDC_ value is a number in pointer form: IDC_ARROW gives back 32512, which fits a
            // WORD.
            const auto id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(shape));
            return CursorHandles().Open(std::make_shared<const Cursor>(id));
        });
        return opened;
    }();
    // Compares pointer values, not text, so a resource named by a string matches no shape and
    // LoadCursorW goes on to the resources.
    const auto found = std::ranges::find(kSystemShapes, id);
    return found == kSystemShapes.end() ? nullptr : handles[static_cast<std::size_t>(found - kSystemShapes.begin())];
}

HCURSOR LoadCursorW(HINSTANCE, LPCWSTR name)
{
    if (const HCURSOR system = Cursor::SystemCursor(name))
        return system;
    return LoadCursorResource(name);
}

HCURSOR CopyCursor(HCURSOR cursor)
{
    const auto found = Cursor::Find(cursor);
    if (!found)
        return nullptr;
    return CursorHandles().Open(std::make_shared<const Cursor>(*found));
}

BOOL DestroyCursor(HCURSOR cursor)
{
    const auto found = Cursor::Find(cursor);
    if (!found)
        return FALSE;
    // The handle is compared as well as the shape: a copy made by CopyCursor has the same shape
    // but its own handle, and is closed below.
    if (found->SystemShape() != 0 && Cursor::SystemCursor(MAKEINTRESOURCE(found->SystemShape())) == cursor)
        return TRUE;
    return CursorHandles().Close(cursor) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR before = g_currentCursor.exchange(cursor);
    // While the count is negative the handle is only stored; ShowCursor passes it on when the
    // count comes back to 0.
    if (before != cursor && g_showCount.load() >= 0)
        BackEnd::Current().ShowCursorShape(cursor);
    return before;
}

HCURSOR GetCursor()
{
    return g_currentCursor.load();
}

int ShowCursor(BOOL show)
{
    // Hides add up: from 0, two hides give -1 and -2, and the cursor returns only with the second
    // show, at 0.
    const int count = show ? ++g_showCount : --g_showCount;
    // Only the steps across 0 change what shows.
    if (count == 0 && show)
        BackEnd::Current().ShowCursorShape(g_currentCursor.load());
    else if (count == -1 && !show)
        BackEnd::Current().ShowCursorShape(nullptr);
    return count;
}
