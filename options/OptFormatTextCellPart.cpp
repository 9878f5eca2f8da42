/*
 * Orders the property formats of one place in a cell and answers questions about their lines and
 * font sizes. COptFormatTextCell::Arrange resets the place and then fills it through Add; the
 * pointers belong to the object formats, and the list order is the drawing order.
 */
#include "options/OptFormatTextCellPart.h"

#include "graphics/GrfxFont.h"
#include "options/OptFormatTextCellProperty.h"

#include <algorithm>
#include <array>

int GetPositionAlignment(int position)
{
    // Columns left, centre, right; rows top, vertically centred, bottom.
    static constexpr std::array<int, COptFormatTextCellPart::kPositions> kAlignments = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    // Three places make a row, and each row adds 4 to the column: place 5 is row 1, column 2,
    // which gives 4 + 2 = 6.
    return position >= 0 && position < COptFormatTextCellPart::kPositions ? kAlignments[position] : 0;
}

void COptFormatTextCellPart::Reset(int position)
{
    m_alignment = GetPositionAlignment(position);
    m_angle = 0;
    m_lowestUserOrder = -1;
    m_formats.clear();
}

void COptFormatTextCellPart::Add(COptFormatTextCellProperty* format)
{
    const bool afterOwnKind = format->m_userOrder == COptFormatTextCellProperty::kOrderLast;
    auto insertAt = m_formats.end();
    auto lastOfKind = m_formats.end();
    for (auto each = m_formats.begin(); each != m_formats.end(); ++each) {
        if (afterOwnKind && (*each)->m_kind == format->m_kind)
            lastOfKind = each;
        // The strict comparison keeps equal orders as they came: a 3 added to 1, 3, 5 goes between
        // the 3 and the 5.
        if ((*each)->m_userOrder > format->m_userOrder) {
            insertAt = each;
            break;
        }
    }
    // A format marked last joins its own kind even when other kinds follow: kind 0 added to kinds
    // 0, 0, 2 goes before the 2.
    if (afterOwnKind && lastOfKind != m_formats.end())
        insertAt = std::next(lastOfKind);
    m_formats.insert(insertAt, format);
    if (m_lowestUserOrder == -1 || m_lowestUserOrder > format->m_userOrder)
        m_lowestUserOrder = format->m_userOrder;
    if (m_angle == 0)
        m_angle = format->m_angle;
}

bool COptFormatTextCellPart::IsAloneOnLine(const COptFormatTextCellProperty* format) const
{
    int count = 0;
    bool found = false;
    for (const COptFormatTextCellProperty* each : m_formats) {
        if (each == format) {
            ++count;
            found = true;
        } else if (each->m_newLine) {
            // The next line begins here, so the count for the asked format's line is complete.
            if (found)
                return count == 1;
            count = 1;
        } else {
            ++count;
        }
    }
    return found && count == 1;
}

int COptFormatTextCellPart::GetSmallestFontSize(int step, int floor) const
{
    int smallest = 0;
    for (const COptFormatTextCellProperty* each : m_formats) {
        if (!each->m_visible || each->m_font == nullptr)
            continue;
        const int size = each->m_font->desc.size;
        // Sizes 100 and 80 with step -30 and floor 60 aim at 70 and 60. The result stays 0 when no
        // visible format has a font.
        const int target = std::max(size + step, floor);
        const int resized = each->m_font->GetScaledFont(target - size)->desc.size;
        smallest = smallest == 0 ? resized : std::min(smallest, resized);
    }
    return smallest;
}
