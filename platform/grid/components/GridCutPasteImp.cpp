/*
 * Moves text between the grid and the system clipboard. Copy puts the selection's text into a
 * global memory block and hands it over; Paste picks a target range and stores the clipboard's
 * text there. Both directions hold the clipboard open through a scoped object, so early returns
 * close it too.
 */
#include "platform/grid/components/GridCutPasteImp.h"

#include "platform/ui/shell/Clipboard.h"
#include "platform/win/GlobalMemory.h"

#include <cstring>

namespace {

// Closes the clipboard however the caller leaves.
class OpenedClipboard {
public:
    OpenedClipboard() : m_open(OpenClipboard(nullptr) != FALSE) {}
    ~OpenedClipboard()
    {
        if (m_open)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard&) = delete;
    OpenedClipboard& operator=(const OpenedClipboard&) = delete;
    bool IsOpen() const { return m_open; }

private:
    bool m_open;
};

}  // namespace

std::optional<CString> CGXGridCutPasteImp::GetClipboardText()
{
    const OpenedClipboard clipboard;
    // The block stays the clipboard's: it is copied into the string while locked and is not freed
    // here.
    const HANDLE block = clipboard.IsOpen() ? GetClipboardData(CF_UNICODETEXT) : nullptr;
    if (!block)
        return std::nullopt;
    const CString text = static_cast<const wchar_t*>(GlobalLock(block));
    GlobalUnlock(block);
    return text;
}

BOOL CGXGridCutPasteImp::Copy()
{
    const CString text = GetSelectionText();
    if (text.IsEmpty())
        return FALSE;
    const OpenedClipboard clipboard;
    if (!clipboard.IsOpen())
        return FALSE;
    // Counts the terminating null, so five characters take 12 bytes.
    const SIZE_T bytes = (static_cast<SIZE_T>(text.GetLength()) + 1) * sizeof(wchar_t);
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes);
    std::memcpy(GlobalLock(block), static_cast<LPCTSTR>(text), bytes);
    GlobalUnlock(block);
    EmptyClipboard();
    // On success the system owns the block; it is freed here only when the handover fails.
    if (!SetClipboardData(CF_UNICODETEXT, block)) {
        GlobalFree(block);
        return FALSE;
    }
    return TRUE;
}

BOOL CGXGridCutPasteImp::Paste()
{
    int row = -1;
    int col = -1;
    // A selection takes precedence over the current cell, and only its first range is used.
    if (!GetSelection().IsEmpty())
        return PasteTextFromClipboard(GetSelection()[0]);
    return GetCurrentCell(row, col) && PasteTextFromClipboard(CGXRange(row, col));
}

BOOL CGXGridCutPasteImp::PasteTextFromClipboard(const CGXRange& target)
{
    if (GetParam().m_bReadOnly)
        return FALSE;
    const std::optional<CString> text = GetClipboardText();
    return text && StoreRangeText(target, *text);
}
