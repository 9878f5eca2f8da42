#include "platform/ui/Cursor.h"

#include "platform/gdi/ObjectHandles.h"
#include "platform/ui/BackEnd.h"
#include "platform/win/Resources.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <mutex>

namespace {

constexpr std::array<WORD, 9> kSystemShapes{32512, 32513, 32514, 32642, 32643, 32644, 32645, 32646, 32648};

constexpr std::array<BYTE, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHotSpotBytes = 4;

ObjectHandles<const Cursor, HCURSOR>& CursorHandles()
{
    // Never destroyed: cursors may be ended by threads that outlive main.
    static auto* const handles = new ObjectHandles<const Cursor, HCURSOR>;
    return *handles;
}

std::atomic<HCURSOR> g_currentCursor = nullptr;
std::atomic<int> g_showCount = 0;

WORD LittleEndianWord(const BYTE* bytes)
{
    return static_cast<WORD>(bytes[0] | (bytes[1] << 8));
}

HCURSOR LoadCursorResource(LPCWSTR name)
{
    const HRSRC resource = FindResource(nullptr, name, RT_CURSOR);
    if (!resource)
        return nullptr;
    const std::span<const BYTE> bytes(
        static_cast<const BYTE*>(LockResource(LoadResource(nullptr, resource))), SizeofResource(nullptr, resource));
    const auto png = bytes.size() > kHotSpotBytes ? bytes.subspan(kHotSpotBytes) : std::span<const BYTE>();
    if (png.size() < kPngSignature.size() || !std::ranges::equal(png.first(kPngSignature.size()), kPngSignature)) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    const POINT hotSpot{LittleEndianWord(bytes.data()), LittleEndianWord(bytes.data() + 2)};
    return CursorHandles().Open(std::make_shared<const Cursor>(png, hotSpot));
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
    static const std::array<HCURSOR, kSystemShapes.size()> handles = [] {
        std::array<HCURSOR, kSystemShapes.size()> opened{};
        std::ranges::transform(kSystemShapes, opened.begin(),
            [](WORD shape) { return CursorHandles().Open(std::make_shared<const Cursor>(shape)); });
        return opened;
    }();
    const auto value = reinterpret_cast<ULONG_PTR>(id);
    const auto found = std::ranges::find(kSystemShapes, value);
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
    if (found->SystemShape() != 0 && Cursor::SystemCursor(MAKEINTRESOURCE(found->SystemShape())) == cursor)
        return TRUE;
    return CursorHandles().Close(cursor) ? TRUE : FALSE;
}

HCURSOR SetCursor(HCURSOR cursor)
{
    const HCURSOR before = g_currentCursor.exchange(cursor);
    if (before != cursor)
        BackEnd::Current().ShowCursorShape(cursor);
    return before;
}

HCURSOR GetCursor()
{
    return g_currentCursor.load();
}

int ShowCursor(BOOL show)
{
    return show ? ++g_showCount : --g_showCount;
}
