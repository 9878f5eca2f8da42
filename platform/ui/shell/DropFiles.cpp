/*
 * Carries dropped files from a back end to a window and lets that window read them.
 * PostDroppedFiles converts the paths, finds the target, packs a header and the paths into one
 * global block and posts it. The receiver passes the block to the query functions, which go
 * through DropReading, and ends with DragFinish. The block has one owner at a time: the sender
 * until the post succeeds, the receiver after that.
 */
#include "platform/ui/shell/DropFiles.h"

#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/Rectangles.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/windows/WindowStyles.h"
#include "platform/ui/windows/WindowTree.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/NativePath.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

bool AcceptsFiles(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE)) & WS_EX_ACCEPTFILES) != 0;
}

bool IsChildWindow(HWND window)
{
    return (static_cast<DWORD>(GetWindowLongPtr(window, GWL_STYLE)) & WS_CHILD) != 0;
}

// Leaves out the paths a drop cannot carry and keeps the order of the rest. A null inside a path
// would end it early in the list, and an empty path would end the whole list.
std::vector<std::wstring> ProgramPaths(const std::vector<std::string>& paths)
{
    std::vector<std::wstring> taken;
    for (const std::string& path : paths) {
        if (path.empty() || path.find('\0') != std::string::npos)
            continue;
        std::wstring programPath = WindowsPathFromNative(path);
        // The length is measured after the conversion, in the characters the receiver will see.
        if (programPath.size() <= kLongestDroppedPath)
            taken.push_back(std::move(programPath));
    }
    return taken;
}

// Lays out the header, then the paths, each with its null, then one more null: "a" and "bc" give
// "a\0bc\0\0", six characters. Gives null when the allocation fails.
HGLOBAL DropBlock(const DROPFILES& header, const std::vector<std::wstring>& paths)
{
    std::wstring list;
    for (const std::wstring& path : paths) {
        list += path;
        list += L'\0';
    }
    list += L'\0';
    const std::size_t listBytes = list.size() * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DROPFILES) + listBytes);
    if (!block)
        return nullptr;
    auto* const bytes = static_cast<BYTE*>(GlobalLock(block));
    std::memcpy(bytes, &header, sizeof header);
    std::memcpy(bytes + sizeof header, list.data(), listBytes);
    GlobalUnlock(block);
    return block;
}

// A drop's record and paths, read within the bounds of its block.
class DropReading {
public:
    // Locks the block only when it is large enough for a whole header; otherwise m_bytes stays
    // null and the readers find nothing.
    explicit DropReading(HDROP drop)
        : m_block(reinterpret_cast<HGLOBAL>(drop)),
          m_size(GlobalSize(m_block)),
          m_bytes(m_size >= sizeof(DROPFILES) ? static_cast<const BYTE*>(GlobalLock(m_block)) : nullptr)
    {
    }
    ~DropReading()
    {
        if (m_bytes)
            GlobalUnlock(m_block);
    }
    // A copy would unlock the block a second time.
    DropReading(const DropReading&) = delete;
    DropReading& operator=(const DropReading&) = delete;

    std::optional<DROPFILES> Header() const
    {
        if (!m_bytes)
            return std::nullopt;
        // Copied out by value, so the result can be used after the lock is released.
        DROPFILES header;
        std::memcpy(&header, m_bytes, sizeof header);
        return header;
    }
    // The paths up to the empty one that ends the list, or up to the block's end.
    std::vector<std::wstring_view> Paths() const
    {
        const auto header = Header();
        // The offset comes from the block itself and is checked against its size before it is
        // used. A list that is not in wide characters gives no paths.
        if (!header || !header->fWide || header->pFiles > m_size)
            return {};
        const auto* const first = reinterpret_cast<const wchar_t*>(m_bytes + header->pFiles);
        const wchar_t* const end = first + (m_size - header->pFiles) / sizeof(wchar_t);
        std::vector<std::wstring_view> paths;
        // Stops at the empty path or at the end of the block. For "a\0bc\0\0" it takes "a", steps
        // over its null, takes "bc", then meets the final null. A last path without a null ends
        // with the block.
        for (const wchar_t* path = first; path < end && *path != L'\0';) {
            const wchar_t* const ending = std::find(path, end, L'\0');
            paths.emplace_back(path, static_cast<std::size_t>(ending - path));
            path = ending + 1;
        }
        return paths;
    }

private:
    // The order of these members matters: the size is read from the block, and the lock depends on
    // the size.
    const HGLOBAL m_block;
    const SIZE_T m_size;
    const BYTE* const m_bytes;
};

}  // namespace

// The window under the point, or the nearest around it, up to its top-level window, that accepts files.
HWND DropTargetAt(POINT screen)
{
    // Climbs only while the window is a child. For a top-level window GetParent can give the
    // owner, which does not lie around the point.
    for (HWND window = WindowFromPoint(screen); window; window = IsChildWindow(window) ? GetParent(window) : nullptr) {
        if (AcceptsFiles(window))
            return window;
    }
    return nullptr;
}

void DragAcceptFiles(HWND window, BOOL accept)
{
    const auto style = static_cast<DWORD>(GetWindowLongPtr(window, GWL_EXSTYLE));
    const DWORD changed = accept ? style | WS_EX_ACCEPTFILES : style & ~WS_EX_ACCEPTFILES;
    // The style is written only when it differs, so repeating a request sets nothing.
    if (changed != style)
        SetWindowLongPtr(window, GWL_EXSTYLE, static_cast<LONG_PTR>(changed));
}

UINT DragQueryFileW(HDROP drop, UINT index, LPWSTR buffer, UINT capacity)
{
    const auto paths = DropReading(drop).Paths();
    // This index asks for the count and must be tested before the range check, which would answer
    // 0.
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(paths.size());
    if (index >= paths.size())
        return 0;
    const std::wstring_view path = paths[index];
    if (!buffer)
        return static_cast<UINT>(path.size());
    // Keeps the subtraction below from wrapping around at zero.
    if (capacity == 0)
        return 0;
    // One place is kept for the null: a path of 10 characters with a capacity of 5 copies 4 and
    // returns 4.
    const std::size_t copied = std::min<std::size_t>(path.size(), capacity - 1);
    std::copy_n(path.begin(), copied, buffer);
    buffer[copied] = L'\0';
    return static_cast<UINT>(copied);
}

// The point is stored even when it lies outside the client area; then only the answer is FALSE.
BOOL DragQueryPoint(HDROP drop, LPPOINT point)
{
    const auto header = DropReading(drop).Header();
    if (!header || !point)
        return FALSE;
    *point = header->pt;
    return header->fNC ? FALSE : TRUE;
}

void DragFinish(HDROP drop)
{
    GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}

HWND PostDroppedFiles(POINT screen, const std::vector<std::string>& paths)
{
    const std::vector<std::wstring> taken = ProgramPaths(paths);
    if (taken.empty())
        return nullptr;
    const HWND target = DropTargetAt(screen);
    if (!target)
        return nullptr;
    DROPFILES header;
    // The paths follow the header directly, as DropBlock lays them out.
    header.pFiles = sizeof(DROPFILES);
    header.pt = screen;
    // Converted first, because both the receiver and the client area test below need client
    // coordinates.
    ScreenToClient(target, &header.pt);
    RECT client{};
    GetClientRect(target, &client);
    header.fNC = PtInRect(&client, header.pt) ? FALSE : TRUE;
    const HGLOBAL block = DropBlock(header, taken);
    if (!block)
        return nullptr;
    // Once posted, the block belongs to the window that takes the message; after a failed post
    // nobody else would free it.
    if (!PostMessage(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
        GlobalFree(block);
        return nullptr;
    }
    return target;
}
