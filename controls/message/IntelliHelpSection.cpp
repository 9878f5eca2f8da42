/*
 * Lays out and paints the two kinds of section, text and links, in a single pass: Draw places each
 * part below the previous one and answers the height used. Parts outside the area being painted
 * are skipped but still measured, because all that follows depends on their height. The same pass
 * records where check boxes and links ended up, which is what the mouse is tested against, so
 * those rectangles are current only after a Draw. Right-to-left sections mirror the layout by
 * swapping sides, not by mirroring the device context.
 */
#include "controls/message/IntelliHelpSection.h"

#include "controls/message/IntelliHelpGraphics.h"
#include "controls/message/IntelliHelpLink.h"
#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxColors.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxFont.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/gdi/Blits.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/DrawText.h"
#include "platform/gdi/gdiplus/GdiplusBrush.h"
#include "platform/gdi/gdiplus/GdiplusPen.h"
#include "platform/ui/input/KeyState.h"

#include <algorithm>

namespace {

constexpr int kArrowRoom = 12;

UINT ReadingFlags(bool rightToLeft)
{
    return rightToLeft ? DT_RIGHT | DT_RTLREADING : DT_LEFT;
}

// The height of the text drawn in the rectangle's width with the flags.
int MeasureText(CGrfxDC& dc, const CString& text, CRect rect, UINT flags)
{
    if (text.IsEmpty())
        return 0;
    // DT_CALCRECT grows the bottom edge from here. The rectangle is a copy, so the caller's stays
    // as it was.
    rect.bottom = rect.top;
    dc.m_pDC->DrawText(text, &rect, flags | DT_CALCRECT);
    return rect.Height();
}

int DrawWrapped(CGrfxDC& dc, const CString& text, const CRect& rect, UINT flags)
{
    const int height = MeasureText(dc, text, rect, flags);
    CRect drawn(rect.left, rect.top, rect.right, rect.top + height);
    // Measured all the same: the lines below depend on it.
    if (CIntelliHelpGraphics::Reaches(dc, drawn))
        dc.m_pDC->DrawText(text, &drawn, flags);
    return height;
}

// The check strip's picture of a box of the kind; -1 for a kind without one.
int CheckPicture(int kind, bool ticked)
{
    // Kinds 0 and 2 share the same two pictures. Kind 1 has its own ticked picture, and DrawBody
    // also switches its label to the ticked font. Kinds 3 and 4 look the same whether ticked or
    // not.
    switch (kind) {
    case 0:
    case 2: return ticked ? 2 : 1;
    case 1: return ticked ? 12 : 1;
    case 3: return 13;
    case 4: return 7;
    default: return -1;
    }
}

}  // namespace

CIntelliHelpView::CSection::CSection(Kind kind, CIntelliHelpView* view, const CString& title)
    : m_kind(kind)
    , m_view(view)
    , m_title(title)
{
}

bool CIntelliHelpView::CSection::IsRightToLeft() const
{
    // A section marked left-to-right keeps that direction even in a right-to-left view.
    return m_view->m_bRightToLeft && !m_leftToRight;
}

int CIntelliHelpView::CSection::Measured(int width, int height)
{
    // Remembers the size of the last Draw and passes the height through, so a Draw can end with
    // this call.
    m_width = width;
    m_height = height;
    return height;
}

void CIntelliHelpView::CSection::DrawSeparator(CGrfxDC& dc, int left, int right, int y) const
{
    // An empty span also has to stop here, since the gradient needs two different end points.
    if (right <= left || !CIntelliHelpGraphics::Reaches(dc, CRect(left, y, right + 1, y + 1)))
        return;
    const bool rightToLeft = IsRightToLeft();
    if (rightToLeft) {
        ++left;
        ++right;
    }
    // The line is solid where reading starts and fades to nothing at the other end; both colours
    // are the same but for their alpha.
    const COLORREF colour = m_view->m_clrSeparator.GetRgb();
    const Gdiplus::Color opaque(ArgbFromColorRef(colour, 255));
    const Gdiplus::Color clear(ArgbFromColorRef(colour, 0));
    const Gdiplus::Point start{left, y};
    const Gdiplus::Point end{right, y};
    const Gdiplus::LinearGradientBrush brush(start, end, rightToLeft ? clear : opaque, rightToLeft ? opaque : clear);
    const CIntelliHelpGraphics graphics(dc);
    dc.DrawRectangle(nullptr, const_cast<Gdiplus::LinearGradientBrush*>(&brush), left, y, right - left, 1);
}

void CIntelliHelpView::CSection::SetPlacement(int firstColumn, int extraColumns)
{
    // Negative placements would index the view's columns below 0.
    m_firstColumn = std::max(firstColumn, 0);
    m_extraColumns = std::max(extraColumns, 0);
}

CIntelliHelpView::CTextSection::CTextSection(CIntelliHelpView* view, const CString& title,
    const CString& body, const CGrfxImage& picture, bool boldBody, bool singleLineTitle)
    : CSection(Kind::Text, view, title)
    , m_body(body)
    , m_picture(picture)
    , m_boldBody(boldBody)
    , m_singleLineTitle(singleLineTitle)
{
}

int CIntelliHelpView::CTextSection::Draw(CGrfxDC& dc, int left, int top, int right, int)
{
    CIntelliHelpView& view = *GetView();
    const bool rightToLeft = IsRightToLeft();
    // Fonts, text colour and background mode change along the way; the restore gives the caller
    // its device context back.
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);

    int titleHeight = 0;
    if (!GetTitle().IsEmpty()) {
        dc.SelectFont(view.GetFont(kFontTitle));
        const UINT flags = DT_NOPREFIX | ReadingFlags(rightToLeft)
                           | (m_singleLineTitle ? DT_SINGLELINE | DT_END_ELLIPSIS : DT_WORDBREAK);
        titleHeight = DrawWrapped(dc, GetTitle(), CRect(left, top, right, top), flags);
        DrawSeparator(dc, left, right, top + titleHeight);
    }

    // An index of -1 means no picture, and the text then takes the full width.
    const bool hasPicture = m_picture.GetIndex() != -1;
    const int size = view.m_sectionPictureSize;
    int textLeft = left;
    int textRight = right;
    if (hasPicture) {
        const int x = rightToLeft ? right - size : left;
        // One pixel lower than the title's height, to clear the separator drawn on that row.
        DrawPicture(dc, CRect(x, top + titleHeight + 1, x + size, top + titleHeight + 1 + size));
        // The text gives up the picture's width and a gap of 6 on the side where the picture
        // stands.
        if (rightToLeft)
            textRight -= size + 6;
        else
            textLeft += size + 6;
    }
    const int textHeight = DrawBody(dc, textLeft, top + titleHeight, textRight);
    dc.RestoreDC(saved);
    // Only now is the body's height known, and the tree goes directly beneath it, in the same
    // columns as the text.
    if (m_tree)
        PlaceTree(textLeft, top + titleHeight + textHeight, textRight);
    // The taller of picture and text decides. With a title of 18, a picture of 48, a body of 30
    // and no tree height, the result is 18 + max(51, 30) = 69; without the picture it is 18 +
    // max(3, 30) = 48.
    return Measured(right - left, titleHeight + std::max(hasPicture ? size + 3 : 3, textHeight + m_treeHeight));
}

void CIntelliHelpView::CTextSection::DrawPicture(CGrfxDC& dc, const CRect& square)
{
    if (!CIntelliHelpGraphics::Reaches(dc, square))
        return;
    CIntelliHelpView& view = *GetView();
    const int index = m_picture.GetIndex();
    // Must come before the range tests: for a swatch the index is a colour value and could fall
    // into any of the ranges.
    if (m_colorSwatch) {
        DrawSwatch(dc, square);
    } else if (index < 500) {
        if (view.m_recolorPictures) {
            view.CachedPicture(m_picture).BlitCache(dc.m_pDC, square.left, square.top, -1, -1, 0, 0, SRCCOPY);
        } else if (CGrfxImageList* list = m_picture.GetImageList() ? m_picture.GetImageList() : view.m_sectionImages) {
            list->DrawOnDC(dc.m_pDC, index, square.left, square.top, square.Width(), false, view.m_pictureColor, false, 0);
        }
    } else if (index < 600) {
        dc.SelectFont(view.GetFont(kFontNumber));
        CString number;
        // Indices 500 to 599 are drawn as the numbers 0 to 99: 512 shows 12.
        number.Format(L"%d", index - 500);
        CRect box = square;
        dc.m_pDC->DrawText(number, &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    } else if (index <= 700) {
        // Indices 600 to 700 stand for 0 to 100 percent; 701 to 999 draw nothing.
        DrawPie(dc, square, index - 600);
    } else if (index >= 1000 && view.m_imagePainter) {
        // The painter gets a number starting at 0, and this section, whose check boxes it may
        // read.
        view.m_imagePainter(dc, square, index - 1000, this, view.m_imagePainterContext);
    }
}

void CIntelliHelpView::CTextSection::DrawSwatch(CGrfxDC& dc, CRect square) const
{
    const auto colour = static_cast<COLORREF>(m_picture.GetIndex());
    // A square of 48 becomes a bar 44 wide and 36 high, which leaves room for the frame.
    square.DeflateRect(2, 6);
    if (square.IsRectEmpty())
        return;
    dc.GradientFill(square, BlendColor(colour, kHelpWhite, 50), colour, 0, -1);
    // The four frame lines lie just outside the filled area and none covers a corner pixel, so the
    // corners stay open.
    dc.FillRect(square.left, square.top - 1, square.right, square.top, colour);
    dc.FillRect(square.left, square.bottom, square.right, square.bottom + 1, colour);
    dc.FillRect(square.left - 1, square.top, square.left, square.bottom, colour);
    dc.FillRect(square.right, square.top, square.right + 1, square.bottom, colour);
}

void CIntelliHelpView::CTextSection::DrawPie(CGrfxDC& dc, CRect square, int percent) const
{
    square.DeflateRect(4, 4);
    const CIntelliHelpGraphics graphics(dc);
    const Gdiplus::Color shadow(ArgbFromColorRef(RGB(0x91, 0xC2, 0xC9), 255));
    Gdiplus::SolidBrush shadowBrush(shadow);
    Gdiplus::Pen shadowPen(shadow);
    // The shadow is drawn first and one pixel further right and down, so that the disc covers all
    // but its rim.
    dc.DrawEllipse(&shadowPen, &shadowBrush, square.left + 1, square.top + 1, square.Width(), square.Height());
    Gdiplus::Pen pen(Gdiplus::Color(ArgbFromColorRef(RGB(0x04, 0x70, 0x04), 255)));
    Gdiplus::SolidBrush done(Gdiplus::Color(ArgbFromColorRef(RGB(0x12, 0xDE, 0x12), 255)));
    if (percent >= 100) {
        dc.DrawEllipse(&pen, &done, square.left, square.top, square.Width(), square.Height());
        return;
    }
    Gdiplus::SolidBrush rest(Gdiplus::Color(ArgbFromColorRef(RGB(0xFB, 0xEA, 0xC5), 255)));
    dc.DrawEllipse(&pen, &rest, square.left, square.top, square.Width(), square.Height());
    // The sector starts at twelve o'clock, -90 degrees, and runs clockwise. One percent is 3.6
    // degrees, computed in whole numbers: 25 gives 90, and 33 gives 118.
    if (percent > 0)
        dc.DrawPie(&pen, &done, square.left, square.top, square.Width(), square.Height(), -90, percent * 36 / 10);
}

int CIntelliHelpView::CTextSection::DrawBody(CGrfxDC& dc, int left, int top, int right)
{
    CIntelliHelpView& view = *GetView();
    const bool rightToLeft = IsRightToLeft();
    const UINT flags = DT_WORDBREAK | DT_NOPREFIX | ReadingFlags(rightToLeft);
    CDataFont* const font = view.GetFont(m_boldBody ? kFontBold : kFontNormal);
    dc.SelectFont(font);
    const int lineHeight = font ? font->metrics.tmHeight : UiTextHeight;
    const int boxSize = UiCheckBoxSize.cx + 1;

    int height = 0;
    // Boxes are matched to lines by order alone. The first Draw finds the list empty and creates
    // one for each line starting with a tilde; later ones walk the list, which is how the ticks
    // survive a repaint. Changing the number or order of such lines in between would attach ticks
    // to the wrong labels.
    POSITION nextBox = m_checkBoxes.GetHeadPosition();
    int start = 0;
    bool first = true;
    // Equality is allowed so that an empty last line still counts: "a" followed by a newline has a
    // second, empty line. The loop ends because start moves one past the length after the last
    // line.
    while (start <= m_body.GetLength()) {
        int end = m_body.Find(L'\n', start);
        if (end < 0)
            end = m_body.GetLength();
        const CString line = m_body.Mid(start, end - start);
        start = end + 1;
        const int y = top + height;
        if (line.IsEmpty()) {
            // An empty first line takes no room, so an empty body measures 0; later ones leave a
            // blank line.
            if (!first)
                height += UiTextHeight;
        } else if (line[0] == L'~') {
            // The character after the tilde picks the kind: "~1Done" is kind 1 with the label
            // "Done". Anything but a digit gives -1, a box without a picture.
            const int kind = line.GetLength() > 1 && line[1] >= L'0' && line[1] <= L'9' ? line[1] - L'0' : -1;
            CCtrlCheck* check = nextBox ? m_checkBoxes.GetNext(nextBox) : AddCheckBox(kind);
            // Centres the box on the first line of the label, however many lines it wraps to. With
            // a line height of 16 and a box of 14 it starts one pixel below y.
            const int boxTop = y + lineHeight / 2 - boxSize / 2;
            const int boxLeft = rightToLeft ? right - boxSize : left;
            // Stored even when the box isn't painted, so that it holds for the whole section and
            // not just the repainted part.
            check->boxRect = CRect(boxLeft, boxTop, boxLeft + boxSize, boxTop + boxSize);
            const int picture = CheckPicture(check->kind, check->ticked);
            if (picture >= 0 && view.m_checkImages && CIntelliHelpGraphics::Reaches(dc, check->boxRect)) {
                const int pictureSize = UiIconSize;
                view.m_checkImages->DrawOnDC(dc.m_pDC, picture, boxLeft + (boxSize - pictureSize) / 2,
                    boxTop + (boxSize - pictureSize) / 2, pictureSize, false, kHelpNoColor, false, 0);
            }
            const CRect label = rightToLeft ? CRect(left, y, right - boxSize - 4, y)
                                            : CRect(left + boxSize + 4, y, right, y);
            // The font has to change before the label is measured, as the height and the wrapping
            // come from the selected font; it is put back for the lines after.
            const bool struck = check->kind == 1 && check->ticked;
            if (struck)
                dc.SelectFont(view.GetFont(kFontTicked));
            const int labelHeight = DrawWrapped(dc, line.Mid(2), label, flags);
            if (struck)
                dc.SelectFont(font);
            // The label's full width is recorded, not only the part its text covers.
            check->labelRect = CRect(label.left, y, label.right, y + labelHeight);
            // A box with an empty label still takes one line.
            height += std::max(labelHeight, lineHeight);
        } else {
            height += DrawWrapped(dc, line, CRect(left, y, right, y), flags);
        }
        first = false;
    }
    return height;
}

// The same object goes into the view's list and the section's, so only one of the two may delete
// it. The section's order is the one DrawBody relies on.
CIntelliHelpView::CCtrlCheck* CIntelliHelpView::CTextSection::AddCheckBox(int kind)
{
    auto* check = new CCtrlCheck(kind, this);
    GetView()->m_checkBoxes.AddTail(check);
    m_checkBoxes.AddTail(check);
    return check;
}

CIntelliHelpView::CLinkSection::CLinkSection(CIntelliHelpView* view, const CString& header)
    : CSection(Kind::Link, view, header)
{
}

void CIntelliHelpView::CLinkSection::SetColumns(int columns)
{
    // Draw divides the width by this, so it must not be 0.
    m_columns = std::max(columns, 1);
}

int CIntelliHelpView::CLinkSection::Draw(CGrfxDC& dc, int left, int top, int right, int bottom)
{
    // The links keep their cells relative to where the section is drawn now.
    SetRect(CRect(left, top, right, bottom));
    const int saved = dc.SaveDC();
    dc.SetBkMode(TRANSPARENT);
    int height = DrawHeader(dc, left, top, right);

    const bool rightToLeft = IsRightToLeft();
    // Whole pixels only: a width of 301 in 3 columns gives 100 each, and the odd pixel stays
    // unused at the end where reading stops.
    const int columnWidth = (right - left) / m_columns;
    int column = 0;
    int rowHeight = 0;
    for (POSITION at = m_links.GetHeadPosition(); at;) {
        CLink& link = *m_links.GetNext(at);
        // Right to left, column 0 is the rightmost one.
        const int cellLeft = rightToLeft ? right - (column + 1) * columnWidth : left + column * columnWidth;
        // The cell reaches down to the section's bottom for now; DrawLink cuts its own copy to the
        // height it needs.
        const CRect cell(cellLeft, top + height, cellLeft + columnWidth, bottom);
        const bool lastColumn = m_columns > 1 && column == m_columns - 1;
        rowHeight = std::max(rowHeight, DrawLink(dc, link, cell, lastColumn));
        // GetNext has already moved on, so a null position means this was the last link and closes
        // a row that isn't full. Five links in two columns make three rows, each as high as its
        // tallest link.
        if (++column == m_columns || !at) {
            height += rowHeight;
            rowHeight = 0;
            column = 0;
        }
    }
    dc.RestoreDC(saved);
    return Measured(right - left, height);
}

int CIntelliHelpView::CLinkSection::DrawHeader(CGrfxDC& dc, int left, int top, int right)
{
    // No title means no header at all, not even its picture or the separator.
    if (GetTitle().IsEmpty())
        return 0;
    CIntelliHelpView& view = *GetView();
    const bool rightToLeft = IsRightToLeft();
    CRect header(left + m_horizontalMargin, top, right - m_horizontalMargin, top);
    // The least height of the header: 0 without a picture, otherwise the picture and 2 pixels.
    int minimum = 0;
    if (m_headerPicture != -1) {
        const int size = view.m_sectionPictureSize;
        const int x = rightToLeft ? header.right - size : header.left;
        if (view.m_sectionImages)
            view.m_sectionImages->DrawOnDC(
                dc.m_pDC, m_headerPicture, x, top, size, false, view.m_pictureColor, false, 0);
        if (rightToLeft)
            header.right -= size + 3;
        else
            header.left += size + 3;
        minimum = size + 2;
    }
    dc.SelectFont(view.GetFont(kFontTitle));
    const UINT flags = DT_WORDBREAK | DT_NOPREFIX | ReadingFlags(rightToLeft);
    const int textHeight = MeasureText(dc, GetTitle(), header, flags);
    CRect text(header.left, top, header.right, top + textHeight);
    // A short title is centred beside the picture: with a picture of 48 the minimum is 50, and a
    // text of 16 moves down by 17.
    if (textHeight < minimum)
        text.OffsetRect(0, (minimum - textHeight) / 2);
    dc.m_pDC->DrawText(GetTitle(), &text, flags);
    const int height = std::max(textHeight, minimum);
    DrawSeparator(dc, left - 1, right + 1, top + height);
    // The extra 2 are the separator's row and one blank row before the links.
    return height + 2;
}

// Draws one link and answers the height its row needs, which may be more than the cell has left.
// Margins, text area and picture are worked out first, then the label is measured, then the
// rectangle is stored, and only after that does painting begin.
int CIntelliHelpView::CLinkSection::DrawLink(CGrfxDC& dc, CLink& link, CRect cell, bool lastColumn)
{
    CIntelliHelpView& view = *GetView();
    const bool rightToLeft = IsRightToLeft();
    const int margin = m_horizontalMargin;
    // Tested against the rectangle of the previous Draw, moved to where the section is now,
    // because the new one is only stored further down.
    link.hover = view.CursorIn(link.GetRect());
    const COLORREF textColour = link.highlight >= 2 ? kHelpWhite : view.m_clrLink.GetRgb();
    // Links align to the side where reading starts, except that the last of several columns aligns
    // to the opposite edge: right in a left-to-right section, left in a right-to-left one.
    const bool alignRight = rightToLeft != lastColumn;
    const UINT flags = DT_WORDBREAK | DT_WORD_ELLIPSIS | DT_END_ELLIPSIS | DT_NOPREFIX
                       | (alignRight ? DT_RIGHT : DT_LEFT) | (rightToLeft ? DT_RTLREADING : 0);

    CRect text(cell.left + margin, cell.top, cell.right - margin, cell.bottom);
    if (link.arrow) {
        if (rightToLeft)
            text.left += kArrowRoom;
        else
            text.right -= kArrowRoom;
    }
    CGrfxImageList* const pictures = link.picture.GetImageList();
    const int pictureSize = view.m_linkPictureSize;
    int pictureBudget = 0;
    CPoint picture;
    if (pictures) {
        // The distance from the picture's outer edge to the text, with a second margin when there
        // are several columns. Both branches below use it, each from its own side.
        const int after = pictureSize + margin + (m_columns > 1 ? margin : 0);
        picture.y = cell.top + m_verticalMargin;
        if (rightToLeft) {
            picture.x = cell.right - margin - pictureSize;
            text.right = picture.x - after + pictureSize;
        } else {
            picture.x = cell.left + margin;
            text.left = picture.x + after;
        }
        pictureBudget = pictureSize + 2 + 2 * m_verticalMargin;
    }

    dc.SelectFont(view.GetFont(link.bold ? kFontBold : kFontNormal));
    // Narrower by the margin and one pixel on each side, exactly as the label is drawn at the end.
    // If the two differed, the label would wrap differently from what was measured.
    CRect measured(text.left + margin + 1, text.top, text.right - margin - 1, text.top);
    const int textHeight = MeasureText(dc, link.label, measured, flags);
    // A label of 16 with a vertical margin of 2 needs 16 + 2 + 4 = 22; a picture of 24 beside it
    // needs 30 and wins.
    const int rowHeight = std::max(textHeight + 2 + 2 * m_verticalMargin, pictureBudget);
    cell.bottom = std::min(cell.top + rowHeight, cell.bottom);
    text.bottom = cell.bottom;
    // Must stay ahead of the early return, or links outside the painted area would keep an old
    // place. GetRect here is the section's, which Draw set first, and CLink::GetRect adds the same
    // corner back.
    link.SetRect(cell - GetRect().TopLeft());
    if (!CIntelliHelpGraphics::Reaches(dc, cell))
        return rowHeight;

    if (link.highlight > 0) {
        // Leaves one pixel column free on the side where reading ends, so that neighbouring
        // highlights don't touch.
        CRect lit = cell;
        if (rightToLeft)
            ++lit.left;
        else
            --lit.right;
        CIntelliHelpGraphics::PaintHighlight(dc, lit, view.GetAccentColor(), link.highlight);
    }
    // Both hover and the highlight are required; while the button is held, picture, arrow and
    // label move by one pixel.
    const bool pressed = link.hover && link.highlight > 0 && ::GetKeyState(VK_LBUTTON) < 0;
    const int shift = pressed ? 1 : 0;

    if (link.arrow) {
        const COLORREF colour = link.highlight > 0 ? textColour : GetThemeColor(10);
        // The tip's pixel column mirrored: as far in from the left edge as from the right.
        const int tip = rightToLeft ? cell.left + 4 + margin : cell.right - 5 - margin;
        const int middle = (cell.top + cell.bottom) / 2 + shift;
        // Builds a triangle from six columns, starting at the tip: the first is 2 pixels high,
        // each next one 2 more, the last 12. It points to the side where reading ends.
        for (int line = 0; line < 6; ++line) {
            const int x = (rightToLeft ? tip + line : tip - line) + shift;
            dc.FillRect(x, middle - 1 - line, x + 1, middle + 1 + line, colour);
        }
    }
    if (pictures)
        pictures->DrawOnDC(dc.m_pDC, link.picture.GetIndex(), picture.x + shift, picture.y + shift, pictureSize,
            false, view.m_pictureColor, link.highlight > 0, 0);

    CRect drawn = text;
    drawn.DeflateRect(1 + margin, 1 + m_verticalMargin);
    // Centres a label that is lower than its row, as beside a tall picture, and sets it one pixel
    // higher than the exact middle.
    if (textHeight < drawn.Height()) {
        drawn.top = (drawn.top + drawn.bottom - textHeight) / 2 - 1;
        drawn.bottom = drawn.top + textHeight;
    }
    drawn.OffsetRect(shift, shift);
    dc.SetTextColor(textColour);
    dc.m_pDC->DrawText(link.label, &drawn, flags);
    // The full height, even when the cell was cut at the section's bottom, so that the section
    // measures what it really needs.
    return rowHeight;
}

// Links appear in the order they are added. As with check boxes, one object is in both the view's
// list and the section's, and it has no place of its own until the section is drawn.
CIntelliHelpView::CLink* CIntelliHelpView::CLinkSection::AddLink(const CString& label,
    const CString& numberText, const CGrfxImage& picture, bool bold, const CString& tipText, bool arrow)
{
    auto* link = new CLink(GetView(), this);
    link->label = label;
    link->numberText = numberText;
    link->picture = picture;
    link->bold = bold;
    link->tipText = tipText;
    link->arrow = arrow;
    GetView()->m_links.AddTail(link);
    m_links.AddTail(link);
    return link;
}
