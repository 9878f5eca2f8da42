/*
 * Keep replaces the one kept copy as a whole, and Formatted gives a copy of it while the
 * clipboard's owner and text both still match; one mutex covers both.
 */
#include "platform/richedit/RichClipboard.h"

#include "platform/ui/shell/Clipboard.h"

#include <mutex>

namespace {

struct KeptCopy {
    std::mutex lock;
    HWND owner = nullptr;
    std::wstring text;
    RichFragment formatted;
};

KeptCopy& TheKeptCopy()
{
    // Never destroyed: windows of threads that outlive main may still paste.
    static KeptCopy* const kept = new KeptCopy;
    return *kept;
}

}  // namespace

namespace RichClipboard {

void Keep(HWND owner, std::wstring text, RichFragment formatted)
{
    KeptCopy& kept = TheKeptCopy();
    const std::lock_guard guard(kept.lock);
    kept.owner = owner;
    kept.text = std::move(text);
    kept.formatted = std::move(formatted);
}

std::optional<RichFragment> Formatted(const std::wstring& clipboardText)
{
    KeptCopy& kept = TheKeptCopy();
    const std::lock_guard guard(kept.lock);
    // Another window may have put equal text there, or the same window other text, so neither test
    // is enough alone.
    if (!kept.owner || kept.owner != GetClipboardOwner() || kept.text != clipboardText)
        return std::nullopt;
    return kept.formatted;
}

}  // namespace RichClipboard
