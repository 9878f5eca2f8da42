#pragma once
// The grid kit's copy and paste through the clipboard, as CF_UNICODETEXT only: the text of the
// selection goes out, a text comes in through StoreRangeText. The parameter object's clipboard
// flags (kGridClip...) say where a pasted block lands.

#include "platform/grid/components/GridTextDataExchangeImp.h"

#include <optional>

class CGXGridCutPasteImp : public CGXGridTextDataExchangeImp {
public:
    // The selection's text, replacing what the clipboard held. FALSE when there is nothing to copy
    // or the clipboard does not open.
    BOOL Copy();
    // Into the first selected range, or the current cell when none is.
    BOOL Paste();

protected:
    // The clipboard's text into the target; FALSE, storing nothing, under the read-only lock, when
    // the clipboard holds no text or does not open. A list cuts the target into blocks of its own.
    virtual BOOL PasteTextFromClipboard(const CGXRange& target);
    // The clipboard's CF_UNICODETEXT; none when it holds no text or does not open.
    static std::optional<CString> GetClipboardText();
};
