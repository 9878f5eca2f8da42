#include "graphics/GrfxTextWithNote.h"

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/TextOutput.h"
#include "platform/grid/GridText.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>

namespace {

// Where the note starts: at the blank before its "(", or -1 when the text has none. A bracket that
// holds a list, as in "A (b, c)", is part of the text.
int NoteStart(const CString& text)
{
    if (text.IsEmpty() || text[text.GetLength() - 1] != L')')
        return -1;
    const int open = text.ReverseFind(L'(');
    if (open < 0 || text.Mid(open).FindOneOf(L",;") >= 0)
        return -1;
    return open > 0 && text[open - 1] == L' ' ? open - 1 : open;
}

// Through the grid kit's routine, so that captions and the grid's cells draw their texts alike.
void DrawPart(CDC* dc, const CString& text, CRect rect, UINT flags)
{
    GridDrawText(dc->GetSafeHdc(), text, text.GetLength(), rect, flags);
}

}  // namespace

void DrawTextWithNote(CDC* dc, const CString& text, CRect rect, UINT flags, COLORREF noteColor)
{
    if (text.IsEmpty() || rect.IsRectEmpty())
        return;
    const int noteStart = NoteStart(text);
    DrawTextAndNote(dc, noteStart < 0 ? text : text.Left(noteStart),
        noteStart < 0 ? CString() : text.Mid(noteStart), rect, flags, noteColor);
}

void DrawTextAndNote(CDC* dc, const CString& main, const CString& note, CRect rect, UINT flags, COLORREF noteColor)
{
    if ((main.IsEmpty() && note.IsEmpty()) || rect.IsRectEmpty())
        return;
    flags |= DT_SINGLELINE | DT_NOPREFIX;
    const bool rightToLeft = g_bRightToLeft && (flags & (DT_CENTER | DT_RIGHT)) && !(flags & DT_PATH_ELLIPSIS);
    const UINT align = dc->GetTextAlign();
    if (rightToLeft) {
        flags |= DT_RTLREADING;
        dc->SetTextAlign(align | TA_RTLREADING);
    }
    // Reading right to left on a plain DC, the main text comes first from the right.
    const bool fromRight = rightToLeft && (dc->GetLayout() & LAYOUT_RTL) == 0;
    const int mainWidth = main.IsEmpty() ? 0 : dc->GetTextExtent(main).cx;
    if (!note.IsEmpty() && (flags & (DT_CENTER | DT_RIGHT))) {
        const int width = std::min(mainWidth + static_cast<int>(dc->GetTextExtent(note).cx), rect.Width());
        if (flags & DT_RIGHT)
            rect.left = rect.right - width;
        else
            rect.left += (rect.Width() - width) / 2;
        rect.right = rect.left + width;
        flags &= ~(DT_CENTER | DT_RIGHT);
        if (fromRight)
            flags |= DT_RIGHT;
    }
    if (!main.IsEmpty())
        DrawPart(dc, main, rect, flags);
    if (fromRight)
        rect.right -= mainWidth;
    else
        rect.left += mainWidth;
    if (!note.IsEmpty() && !rect.IsRectEmpty()) {
        const COLORREF textColour = dc->SetTextColor(noteColor ? noteColor : dc->GetTextColor());
        DrawPart(dc, note, rect, flags);
        dc->SetTextColor(textColour);
    }
    if (rightToLeft)
        dc->SetTextAlign(align);
}
