/*
 * Implements the clipboard over one process-wide state guarded by one lock, with text also passed
 * to and from the back end. A thread opens it, may empty it, sets or gets data, and closes it; the
 * calls in between check that the same thread is still the opener. Text is converted between the
 * two line-ending forms on its way out and in, and the last block is remembered beside its shared
 * form so that unchanged text gives back the same block. Bitmaps take a shorter path and never
 * reach the back end.
 */
#include "platform/ui/shell/Clipboard.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace {

// The process's side of the clipboard: who opened it, who owns it, and the block last handed in or
// out with the text it stands for, so that asking twice gives the same block.
struct ClipboardState {
    std::mutex lock;
    // Set exactly while the clipboard is open. The window cannot tell this, because a null window
    // may open it too.
    std::optional<DWORD> openerThread;
    HWND openerWindow = nullptr;
    // Outlives the closing: only EmptyClipboard changes it.
    HWND owner = nullptr;
    HGLOBAL held = nullptr;
    // Kept in the back end's form, with carriage returns before line feeds dropped, so that
    // GetText can compare it directly with the back end's text.
    std::string heldText;
    HBITMAP bitmap = nullptr;

    // While the clipboard is closed the optional is empty and equals no thread id, so this is
    // false for each caller.
    bool OpenedByCaller() const { return openerThread == GetCurrentThreadId(); }

    // Takes ownership of the block and frees the one before it. Handing in the block already held
    // must not free it, hence the comparison; a null block just lets go of the old one.
    void Hold(HGLOBAL block, std::string text)
    {
        if (held && held != block)
            GlobalFree(held);
        held = block;
        heldText = std::move(text);
    }
    // Follows the same ownership rule as Hold, with DeleteObject for the bitmap that is replaced.
    void HoldBitmap(HBITMAP kept)
    {
        if (bitmap && bitmap != kept)
            DeleteObject(bitmap);
        bitmap = kept;
    }
};

ClipboardState& TheClipboard()
{
    // Never destroyed: a thread may still close it after main.
    static ClipboardState* const clipboard = new ClipboardState;
    return *clipboard;
}

// The back end's text: line feeds alone.
std::string SharedForm(std::wstring_view text)
{
    std::wstring lines;
    lines.reserve(text.size());
    for (std::size_t index = 0; index < text.size(); ++index) {
        // Only a carriage return directly before a line feed is dropped: "a\r\nb" becomes "a\nb",
        // while a lone "\r" stays.
        if (!(text[index] == L'\r' && index + 1 < text.size() && text[index + 1] == L'\n'))
            lines += text[index];
    }
    return WideToUtf8(lines);
}

// Unicode text's: carriage return and line feed.
std::wstring UnicodeTextForm(std::string_view shared)
{
    std::wstring text;
    for (const wchar_t character : Utf8ToWide(shared)) {
        // A line feed that already follows a carriage return gets no second one: "a\nb" becomes
        // "a\r\nb", and "a\r\nb" stays as it is.
        if (character == L'\n' && (text.empty() || text.back() != L'\r'))
            text += L'\r';
        text += character;
    }
    return text;
}

// Copies the text out, so the result does not depend on the block afterwards. The search for the
// null is bounded by the block's size: a block without one gives its whole characters, and
// leftover bytes too few for a character are ignored.
std::optional<std::wstring> TextOfBlock(HGLOBAL block)
{
    const SIZE_T bytes = GlobalSize(block);
    const auto* const characters = static_cast<const wchar_t*>(GlobalLock(block));
    if (bytes == 0 || !characters)
        return std::nullopt;
    const std::size_t capacity = bytes / sizeof(wchar_t);
    const std::wstring text(characters, std::find(characters, characters + capacity, L'\0'));
    GlobalUnlock(block);
    return text;
}

HGLOBAL BlockOfText(const std::wstring& text)
{
    // One character more than the text, for the null that c_str supplies: "ab" takes three
    // characters.
    const SIZE_T bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!block)
        return nullptr;
    std::memcpy(GlobalLock(block), text.c_str(), bytes);
    GlobalUnlock(block);
    return block;
}

// Reads the opener, so the caller must hold the lock.
bool IsOpenToCaller(const ClipboardState& clipboard)
{
    if (clipboard.OpenedByCaller())
        return true;
    SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
    return false;
}

bool IsKnownFormat(UINT format)
{
    if (format == CF_UNICODETEXT || format == CF_BITMAP)
        return true;
    SetLastError(ERROR_NOT_SUPPORTED);
    return false;
}

// The text is read before anything is replaced, so a bad block leaves both the back end and the
// held block as they were. On success the caller's own block is kept and handed out by GetText for
// as long as the back end reports the same text.
HANDLE SetText(ClipboardState& clipboard, HANDLE data)
{
    const auto text = TextOfBlock(data);
    if (!text) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    std::string shared = SharedForm(*text);
    BackEnd::Current().SetClipboardText(shared);
    clipboard.Hold(data, std::move(shared));
    return data;
}

// The handle is looked up first, so one that names no live bitmap does not push out the bitmap
// already held.
HANDLE SetBitmap(ClipboardState& clipboard, HANDLE data)
{
    const auto bitmap = static_cast<HBITMAP>(data);
    if (!GdiHandleTable::Find<Bitmap>(bitmap)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    clipboard.HoldBitmap(bitmap);
    return data;
}

// Reuses the held block while its text still matches. When another text has arrived, Hold frees
// the earlier block, so a caller must not go on using a block from an earlier call.
HANDLE GetText(ClipboardState& clipboard, const std::optional<std::string>& shared)
{
    if (!shared)
        return nullptr;
    if (clipboard.held && clipboard.heldText == *shared)
        return clipboard.held;
    const HGLOBAL block = BlockOfText(UnicodeTextForm(*shared));
    if (block)
        clipboard.Hold(block, *shared);
    return block;
}

}  // namespace

BOOL OpenClipboard(HWND window)
{
    ClipboardState& clipboard = TheClipboard();
    const std::lock_guard guard(clipboard.lock);
    // Also refuses the thread that already has it open: openings are not counted.
    if (clipboard.openerThread) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    clipboard.openerThread = GetCurrentThreadId();
    clipboard.openerWindow = window;
    return TRUE;
}

// Ends the opening only: the data and the owner stay for the next opener.
BOOL CloseClipboard()
{
    ClipboardState& clipboard = TheClipboard();
    const std::lock_guard guard(clipboard.lock);
    if (!IsOpenToCaller(clipboard))
        return FALSE;
    clipboard.openerThread.reset();
    clipboard.openerWindow = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    ClipboardState& clipboard = TheClipboard();
    const std::lock_guard guard(clipboard.lock);
    if (!IsOpenToCaller(clipboard))
        return FALSE;
    clipboard.Hold(nullptr, {});
    clipboard.HoldBitmap(nullptr);
    // The owner comes from the opening, so emptying after OpenClipboard with a null window leaves
    // no owner.
    clipboard.owner = clipboard.openerWindow;
    BackEnd::Current().SetClipboardText(std::nullopt);
    return TRUE;
}

// Ownership passes only when the answer is not null; after a refusal the caller still has to free
// the data. Setting one format leaves the other in place, and the owner changes only through
// EmptyClipboard.
HANDLE SetClipboardData(UINT format, HANDLE data)
{
    ClipboardState& clipboard = TheClipboard();
    const std::lock_guard guard(clipboard.lock);
    if (!IsOpenToCaller(clipboard) || !IsKnownFormat(format))
        return nullptr;
    return format == CF_BITMAP ? SetBitmap(clipboard, data) : SetText(clipboard, data);
}

HANDLE GetClipboardData(UINT format)
{
    ClipboardState& clipboard = TheClipboard();
    {
        const std::lock_guard guard(clipboard.lock);
        if (!IsOpenToCaller(clipboard) || !IsKnownFormat(format))
            return nullptr;
        if (format == CF_BITMAP)
            return clipboard.bitmap;
    }
    // The back end may wait for another program's text, serving the messages sent to the caller: no
    // lock is held meanwhile, and the clipboard stays the caller's, who has it open.
    const auto shared = BackEnd::Current().GetClipboardText();
    const std::lock_guard guard(clipboard.lock);
    return GetText(clipboard, shared);
}

// The bitmap is looked up in the process's own state under the lock, while for text the back end
// is asked without it.
BOOL IsClipboardFormatAvailable(UINT format)
{
    if (format == CF_BITMAP) {
        ClipboardState& clipboard = TheClipboard();
        const std::lock_guard guard(clipboard.lock);
        return clipboard.bitmap ? TRUE : FALSE;
    }
    return format == CF_UNICODETEXT && BackEnd::Current().HasClipboardText() ? TRUE : FALSE;
}

HWND GetClipboardOwner()
{
    ClipboardState& clipboard = TheClipboard();
    const std::lock_guard guard(clipboard.lock);
    return clipboard.owner;
}
