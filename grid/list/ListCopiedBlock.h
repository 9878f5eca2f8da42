#pragma once
// The block last copied from a list, with the text the copy put on the clipboard: a later paste
// is shaped by it (moved to its column, cut into blocks of its rows) only while the clipboard
// still holds that text, so that text copied elsewhere since pastes where it is asked to.

#include "platform/grid/GridRange.h"
#include "platform/mfc/values/String.h"

#include <vector>

class CListCopiedBlock {
public:
    // Nothing copied.
    CListCopiedBlock() = default;
    // firstRow and lastRow both -1 when only the column is known.
    CListCopiedBlock(int col, int firstRow, int lastRow, const CString& text);

    bool IsRecorded() const { return m_col >= 0; }
    int GetCol() const { return m_col; }
    // Whether the clipboard's text is the one this block put there.
    bool IsOnClipboard(const CString& clipboardText) const { return IsRecorded() && clipboardText == m_text; }
    // The target moved to the copied column, keeping its width, then cut from its top into blocks
    // of the copied block's rows, the last one ending at the target's bottom; a cell range.
    std::vector<CGXRange> PasteBlocks(const CGXRange& target) const;

private:
    int m_col = -1;
    int m_firstRow = -1;
    int m_lastRow = -1;
    CString m_text;
};
