#include "grid/list/ListCellText.h"

#include "graphics/GrfxTextWithNote.h"
#include "graphics/theme/ThemeColors.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/grid/GridCore.h"
#include "platform/grid/GridText.h"
#include "platform/grid/controls/GridControl.h"
#include "platform/mfc/DC.h"

namespace {

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGreyNote = RGB(128, 128, 128);

}  // namespace

bool CListCellText::IsDegenerate(const CRect& rect)
{
    return rect.right <= rect.left || rect.Width() <= 1 || rect.Height() <= 1;
}

COLORREF CListCellText::NoteColour(COLORREF textColour, NoteRule rule)
{
    if (textColour == GetThemeColor(THEME_TEXT)
        || (rule == NoteRule::withStandard && textColour == GetThemeColor(THEME_EDIT_TEXT)))
        return GetThemeColor(THEME_TEXT_ACCENT);
    return textColour == kBlack ? kGreyNote : CLR_INVALID;
}

void CListCellText::Draw(CGXControl& control, CDC* dc, const CRect& rect, int row, int col, const CGXStyle& style,
    const CString& text, NoteRule rule)
{
    control.DrawBackground(dc, rect, style, false);
    if (text.IsEmpty() || IsDegenerate(rect))
        return;
    CGXGridCore& grid = *control.Grid();
    const int saved = dc->SaveDC();
    grid.SelectFontForStyle(dc, style);
    CRect textRect = control.GetTextRect(row, col, &rect, &style);
    COLORREF textColour = style.m_textColour.value_or(kBlack);
    COLORREF background = style.m_interior ? style.m_interior->m_colour : kWhite;
    if (grid.GetProperties().PrintsBlackWhite()) {
        textColour = kBlack;
        background = kWhite;
    }
    dc->SetBkMode(TRANSPARENT);
    dc->SetBkColor(background);
    dc->SetTextColor(textColour);
    const UINT flags = style.m_horizontalAlignment.value_or(DT_LEFT) | style.m_verticalAlignment.value_or(DT_TOP)
                       | (style.m_wrapText.value_or(false) ? DT_WORDBREAK | DT_NOPREFIX : DT_SINGLELINE | DT_NOPREFIX);
    const COLORREF note = text.Find(L'(') >= 0 ? NoteColour(textColour, rule) : CLR_INVALID;
    if (const int orientation = style.m_fontOrientation.value_or(0); orientation == 900 || orientation == 2700)
        grid.DrawRotatedText(dc, text, text.GetLength(), textRect, flags, orientation);
    else if (note != CLR_INVALID)
        DrawTextWithNote(dc, text, textRect, flags, note);
    else if (style.m_wrapText.value_or(false))
        dc->DrawText(text, &textRect, flags);
    else
        GridDrawText(dc->GetSafeHdc(), text, text.GetLength(), textRect, flags);
    dc->RestoreDC(saved);
}
