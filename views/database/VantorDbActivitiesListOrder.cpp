// The activities grid's row order: moves of rows and set blocks, sorting by a header click, the
// look of stand-alone rows and set blocks, and the block selection.

#include "views/database/VantorDbActivitiesList.h"
#include "views/database/VantorDbValueTypes.h"

#include "foundation/color/DataColor.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeColumn.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxColors.h"
#include "graphics/theme/ThemeColors.h"
#include "grid/list/ListControlIds.h"
#include "model/ObjActivity.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjSet.h"
#include "model/Objs.h"
#include "platform/ui/input/FocusAndCapture.h"
#include "platform/ui/messages/MessageClock.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>

namespace {

// Longest gap in ticks between two clicks on one header for the second to reverse the order. A gap
// of exactly 5000 no longer counts.
constexpr DWORD kReverseSortTime = 5000;
constexpr int kPlainLineSlot = 15;
constexpr int kPlainGroundSlot = 16;
constexpr int kDottedLineSlot = 30;
constexpr int kHeaderTextSlot = 8;
constexpr int kHeaderBackSlot = 5;
constexpr int kTriangleBackSlot = 3;
constexpr int kBoldWeight = 700;

// The order that puts the rows at the given offsets of a span in the order of the list.
std::vector<int> OrderOf(std::initializer_list<std::pair<int, int>> runs)
{
    std::vector<int> order;
    for (const auto& [first, last] : runs) {
        // A run whose last offset lies before its first adds nothing. MoveRowUpDown counts on this
        // for adjacent rows: {1, 1}, {1, 0}, {0, 0} gives just 1, 0.
        for (int offset = first; offset <= last; ++offset)
            order.push_back(offset);
    }
    return order;
}

CGXStyle CellLook(COLORREF interior, COLORREF text, COLORREF line)
{
    CGXStyle style;
    style.m_interior = CGXInterior{interior};
    style.m_textColour = text;
    style.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, line};
    style.m_borders[kGridBorderBottom] = CGXPen{kGridPenDotted, GetThemeColor(kDottedLineSlot)};
    style.m_fontWeight = 400;
    return style;
}

// A stand-alone row's cells: the list's own text on the plain ground.
CGXStyle PlainLook()
{
    CGXStyle style = CellLook(GetThemeColor(kPlainGroundSlot), 0, GetThemeColor(kPlainLineSlot));
    // CellLook must be given some text colour. The 0 passed above is dropped here, so the style
    // carries no text colour instead of forcing black.
    style.m_textColour.reset();
    return style;
}

}  // namespace

// Tells OnSortRows which properties may be ordered by the text of their cells. A listed property
// that holds references is still sorted through the collection's tree, unless it is computed.
bool CVantorDbActivitiesList::IsGridSortedProperty(int propId)
{
    static const std::set<int> sorted{275, 276, 76, 82, 83, 84, 77, 78, 79, 80, 81,
                                      289, 88, 87, 85, 142, 187, 226, 227, 86, 196, 204};
    return sorted.contains(propId);
}

// order[i] is the offset from first of the row that ends up at first + i, so each offset from 0 to
// size - 1 must occur once. With first 4 and order 0, 2, 3, 1, row 5 goes to row 7 while rows 6
// and 7 move up by one. The span is styled again because a plain row may now stand where a set's
// merged cells were.
void CVantorDbActivitiesList::PermuteRows(int first, const std::vector<int>& order)
{
    if (order.empty())
        return;
    MoveRowsByOrder(first, order, kGridNoRedraw);
    StyleRows(first, first + static_cast<int>(order.size()) - 1, true);
    Invalidate();
}

// Call this after the activity's parent has changed: both branches measure the blocks by the new
// membership while the rows still stand in the old order. Nothing moves if the activity has no row
// or its set is the same as before.
void CVantorDbActivitiesList::MoveActivityRow(CObjActivity& activity, CObjSet* oldSet, CObjSet* newSet)
{
    const int row = GetObjectRow(activity);
    if (row == 0)
        return;
    SetBlock block;
    if (newSet == nullptr) {
        if (oldSet == nullptr || !GetSetBlock(GetObjectRow(*oldSet), block))
            return;
        // The block no longer counts the activity: it comes right after the shrunk block.
        if (row > block.head && row <= block.last) {
            // Say the head is row 4, the members were rows 5 to 7, and row 5 leaves. The block now
            // ends at row 6, span is 3 and the order is 0, 2, 3, 1, which puts the activity at row
            // 7. An activity leaving from row 7 already stands there and needs only the styling
            // below.
            const int span = block.last + 1 - block.head;
            std::vector<int> order;
            for (int offset = 0; offset <= span; ++offset) {
                if (offset != row - block.head)
                    order.push_back(offset);
            }
            order.push_back(row - block.head);
            PermuteRows(block.head, order);
        }
        StyleRows(block.head, block.last + 1, true);
        return;
    }
    if (newSet == oldSet || !GetSetBlock(GetObjectRow(*newSet), block))
        return;
    const int first = std::min(row, block.head);
    const int last = std::max(block.last - 1, row);
    std::vector<int> order;
    // The activity becomes the block's last member from either side; block.last already counts it.
    // With head 2, last 5 and the activity at row 8, the order is 0, 1, 2, 6, 3, 4, 5. From row 1,
    // above the block, the loop ends at row 4 before it meets block.last, and the push after it
    // completes 1, 2, 3, 0.
    for (int current = first; current <= last; ++current) {
        if (current == block.last)
            order.push_back(row - first);
        if (current != row)
            order.push_back(current - first);
    }
    if (block.last > last)
        order.push_back(row - first);
    PermuteRows(first, order);
    // Both blocks are looked up again because the move may have shifted them. The old one can lie
    // outside the permuted span: when its last member moves down, the row above that member has to
    // take over the bottom edge.
    SetBlock old;
    if (oldSet != nullptr && GetSetBlock(GetObjectRow(*oldSet), old))
        StyleRows(old.head, old.last, true);
    if (GetSetBlock(GetObjectRow(*newSet), block))
        StyleRows(block.head, block.last, true);
}

// Moves a member within its set, or a whole item (a stand-alone row, or a set with its members)
// past the next visible item. Returns the first row of what moved, at its new place, or 0 if
// nothing moved.
int CVantorDbActivitiesList::MoveRowUpDown(int row, bool up)
{
    if (row < 1 || row > GetRowCount())
        return 0;
    // The item that moves and its neighbour, as first and last rows.
    int first = row;
    int last = row;
    SetBlock block;
    const bool inBlock = GetSetBlock(row, block);
    if (inBlock && row != block.head) {
        int other = row;
        // Hidden members are skipped, so that one step makes a visible change. The search ends at
        // the block's bounds: a member can neither pass the head nor leave its set this way.
        do {
            other += up ? -1 : 1;
        } while (other > block.head && other <= block.last && GetCells().IsRowHidden(other));
        if (other <= block.head || other > block.last)
            return 0;
        const int top = std::min(row, other);
        const int bottom = std::max(row, other);
        // The two rows change places and hidden rows between them stay: top 5 and bottom 7 give 2,
        // 1, 0.
        PermuteRows(top, OrderOf({{bottom - top, bottom - top}, {1, bottom - top - 1}, {0, 0}}));
        return other;
    }
    if (inBlock) {
        first = block.head;
        last = block.last;
    }
    // The visible row found may be a member of a set. It is widened to the whole block, so that
    // the moving item does not land inside it.
    const auto itemAt = [this](int at, int& itemFirst, int& itemLast) {
        SetBlock neighbour;
        if (GetSetBlock(at, neighbour)) {
            itemFirst = neighbour.head;
            itemLast = neighbour.last;
        } else {
            itemFirst = itemLast = at;
        }
    };
    int otherFirst = 0;
    int otherLast = 0;
    if (up) {
        int above = first - 1;
        while (above >= 1 && GetCells().IsRowHidden(above))
            --above;
        if (above < 1)
            return 0;
        itemAt(above, otherFirst, otherLast);
    } else {
        int below = last + 1;
        while (below <= GetRowCount() && GetCells().IsRowHidden(below))
            ++below;
        if (below > GetRowCount())
            return 0;
        itemAt(below, otherFirst, otherLast);
    }
    const int upperFirst = up ? otherFirst : first;
    const int upperLast = up ? otherLast : last;
    const int lowerFirst = up ? first : otherFirst;
    const int lowerLast = up ? last : otherLast;
    // Say row 3 moves down past the block 5 to 7 while row 4 is hidden. The order is 2, 3, 4, 1,
    // 0: the block takes rows 3 to 5, the hidden row becomes 6 and the moved row 7, which is
    // returned as 3 + 3 + 1.
    PermuteRows(upperFirst, OrderOf({{lowerFirst - upperFirst, lowerLast - upperFirst},
                                     {upperLast + 1 - upperFirst, lowerFirst - 1 - upperFirst},
                                     {0, upperLast - upperFirst}}));
    return up ? upperFirst : upperFirst + (lowerLast - lowerFirst + 1) + (lowerFirst - upperLast - 1);
}

void CVantorDbActivitiesList::RestoreObjectOrder()
{
    CObjs* const activities = Activities();
    if (activities == nullptr || GetRowCount() == 0)
        return;
    // The position of each object in the collection's tree, members after their set.
    std::map<const CObj*, int> positions;
    // An activity A followed by a set S with members B and C gives A 0, S 1, B 2, C 3. The final
    // value, here 4, is the key of rows whose object is not in the tree: they go to the end, and
    // the stable sort keeps their present order.
    int position = 0;
    for (CDataTreeNode* node = activities->m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        positions[node->GetItem().GetObject()] = position++;
        for (CDataTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNext())
            positions[child->GetItem().GetObject()] = position++;
    }
    std::vector<int> order(static_cast<std::size_t>(GetRowCount()));
    std::iota(order.begin(), order.end(), 0);
    std::ranges::stable_sort(order, [&](int a, int b) {
        const auto at = [&](int offset) {
            const auto found = positions.find(GetRowObject(offset + 1));
            return found != positions.end() ? found->second : position;
        };
        return at(a) < at(b);
    });
    PermuteRows(1, order);
}

void CVantorDbActivitiesList::InsertSetRow(int& row, int& count, CObjSet& set)
{
    // A row that already shows the set is refilled in place, so count rises only for a row really
    // inserted.
    if (GetRowObject(row) != &set) {
        InsertRows(row, 1, kGridNoRedraw);
        ++count;
    }
    FillSetRow(row, set, true);
}

bool CVantorDbActivitiesList::SelectSetBlock(CObj& object)
{
    SetBlock block;
    if (!GetSetBlock(GetObjectRow(object), block))
        return false;
    // The range is selected after the clearing, which would otherwise take the new selection away
    // as well.
    SetCurrentCell(block.head, kFirstDataColumn);
    ClearSelection(kGridNoRedraw);
    SelectRange(CGXRange(block.head, kFirstDataColumn, block.last, GetLastTreeColumn()));
    ScrollCellIntoView(block.head, kFirstDataColumn);
    return true;
}

int CVantorDbActivitiesList::GetObjectLastRow(CObj& object) const
{
    SetBlock block;
    const int row = GetObjectRow(object);
    // A member's row also lies in a block, so without the cast an activity would get the last row
    // of its set instead of its own.
    if (dynamic_cast<CObjSet*>(&object) != nullptr && GetSetBlock(row, block))
        return block.last;
    return row;
}

CDataObjs CVantorDbActivitiesList::GetRowObjects(int first, int last) const
{
    CDataObjs objects;
    for (int row = first; row <= last; ++row) {
        if (CObj* object = GetRowObject(row))
            objects.AddUnchecked(object->m_selfRef);
    }
    return objects;
}

void CVantorDbActivitiesList::RemoveAllRows()
{
    SetRowCount(0, kGridNoRedraw);
    DeleteAllRowData();
}

// Sorting.

BOOL CVantorDbActivitiesList::OnGridLButtonDown(UINT flags, CPoint point)
{
    // In a dialog nothing else gives the grid the keys.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    int row = -1;
    int col = -1;
    if (HitTest(point, row, col) != GridHit::none && row == 0 && col >= kFirstDataColumn) {
        SortByColumn(col);
        return TRUE;
    }
    return CListBase::OnGridLButtonDown(flags, point);
}

void CVantorDbActivitiesList::SortByColumn(int col)
{
    const DWORD now = MessageClock::Ticks();
    // Descending needs a second click on the same column, soon after an ascending sort. A third
    // quick click finds m_sortAscending false and sorts ascending again. The unsigned subtraction
    // stays right when the tick count wraps: 0x10 - 0xFFFFFFF0 is 32.
    const bool again = col == m_sortColumn && m_sortAscending && now - m_sortTime < kReverseSortTime;
    m_sortColumn = col;
    m_sortAscending = !again;
    m_sortTime = now;
    OnSortRows(col, m_sortAscending);
}

void CVantorDbActivitiesList::OnSortRows(int col, bool ascending)
{
    int subProperty = kPropName;
    const int propId = GetColumnProperty(col, false, &subProperty);
    const CObjPropertyInfo* const info = FindInfo(propId);
    const int type = info != nullptr ? info->GetValueType() : 0;
    const bool byCells = (info != nullptr && info->m_bComputed)
        || (IsGridSortedProperty(propId) && type != kTypeReference && type != kTypeReferences);
    // Sorting by cells reorders the grid's rows and leaves the collection alone, so a later
    // RestoreObjectOrder undoes it. Otherwise the collection's tree itself is sorted and the rows
    // then follow it, with members kept after their set.
    if (byCells) {
        SortRows(CGXRange::Rows(1, GetRowCount()), {CGXSortInfo{col, GridSortKeyType::text, !ascending}});
        StyleRows(1, 0, true);
        return;
    }
    CObjs* const activities = Activities();
    const int column = activities != nullptr ? activities->m_tree.FindColumn(propId, subProperty) : -1;
    if (column < 0)
        return;
    activities->m_tree.SortItems(column, nullptr, nullptr, true, ascending, true, nullptr);
    RestoreObjectOrder();
}

// The look.

void CVantorDbActivitiesList::StylePlainRow(int row)
{
    const int last = GetLastTreeColumn();
    // The row may have been a set's head before, and its merged cells would otherwise outlive the
    // move.
    for (int col = kFirstDataColumn; col <= last; ++col)
        RemoveCoveredCells(row, col, kGridNoRedraw);
    SetStyleRange(CGXRange(row, kFirstDataColumn, row, last), PlainLook(), GridStyleMode::override, kGridNoRedraw);
}

void CVantorDbActivitiesList::StyleSetBlock(const SetBlock& block, bool)
{
    const int last = GetLastTreeColumn();
    const COLORREF text = CDataColor(block.color).GetContrastColor().GetRgb();
    for (int row = block.head; row <= block.last; ++row) {
        for (int col = kFirstDataColumn; col <= last; ++col)
            RemoveCoveredCells(row, col, kGridNoRedraw);
    }
    if (block.last > block.head) {
        SetStyleRange(CGXRange(block.head + 1, kFirstDataColumn, block.last, last), CellLook(block.color, text, block.color),
                      GridStyleMode::override, kGridNoRedraw);
        // The edge and bottom styles set a single border and come after the members' look, whose
        // lines they darken. A set without members has no such frame.
        CGXStyle edge;
        edge.m_borders[kGridBorderRight] = CGXPen{PS_SOLID, DarkenColor(block.color)};
        SetStyleRange(CGXRange(block.head, last, block.last, last), edge, GridStyleMode::override, kGridNoRedraw);
        CGXStyle bottom;
        bottom.m_borders[kGridBorderBottom] = CGXPen{PS_SOLID, DarkenColor(block.color)};
        SetStyleRange(CGXRange(block.lastLive, kFirstDataColumn, block.lastLive, last), bottom, GridStyleMode::override,
                      kGridNoRedraw);
    }
    const SetRowLayout layout = GetSetRowLayout();
    if (layout.name.first > kFirstDataColumn)
        SetStyleRange(CGXRange(block.head, kFirstDataColumn, block.head, layout.name.first - 1), PlainLook(),
                      GridStyleMode::override, kGridNoRedraw);
    // A range starting at 0 stands for a part that the layout does not have. A range of one column
    // is styled but needs no merging.
    const auto merge = [&](const SetRowLayout::Range& range, CGXStyle style) {
        if (range.first == 0)
            return;
        SetStyleRange(CGXRange(block.head, range.first, block.head, range.last), style, GridStyleMode::override,
                      kGridNoRedraw);
        if (range.last > range.first)
            SetCoveredCells(CGXRange(block.head, range.first, block.head, range.last), kGridNoRedraw);
    };
    CGXStyle name = CellLook(block.color, text, LightenColor(block.color));
    name.m_fontWeight = kBoldWeight;
    merge(layout.name, name);
    merge(layout.type, CellLook(block.color, text, block.color));
    CGXStyle triangle = CellLook(GetThemeColor(kTriangleBackSlot), GetThemeColor(kPlainLineSlot), GetThemeColor(kPlainLineSlot));
    triangle.m_controlId = kListTriangleControl;
    merge(layout.triangle, triangle);
    merge({layout.filler.first, std::max(layout.filler.last, last)},
          CellLook(GetThemeColor(kTriangleBackSlot), GetThemeColor(kPlainGroundSlot), GetThemeColor(kDottedLineSlot)));
}

void CVantorDbActivitiesList::StyleRows(int first, int last, bool wholeRows)
{
    // A last row of 0 means the end of the list. In an empty list it stays 0, so the check below
    // returns.
    if (last == 0)
        last = GetRowCount();
    if (first < 1 || first > last)
        return;
    SetRowHeight(first, last, GetDefaultListRowHeight(), kGridNoRedraw);
    for (int row = first; row <= last; ++row) {
        if (wholeRows) {
            CGXStyle header;
            header.m_controlId = kListValueCallbackControl;
            header.m_textColour = GetThemeColor(kHeaderTextSlot);
            header.m_interior = CGXInterior{GetThemeColor(kHeaderBackSlot)};
            SetStyleRange(CGXRange(row, 0), header, GridStyleMode::override, kGridNoRedraw);
        }
        if (GetLastTreeColumn() < kFirstDataColumn)
            continue;
        // Controls are set before the look, because StyleSetBlock then gives the triangle cell its
        // own control.
        SetRowControls(row);
        SetBlock block;
        if (!GetSetBlock(row, block)) {
            StylePlainRow(row);
            continue;
        }
        for (int member = block.head; member <= block.last; ++member) {
            if (member != row)
                SetRowControls(member);
        }
        StyleSetBlock(block, wholeRows);
        // A block is styled as a whole even if the span starts inside it. For rows 6 to 9 and a
        // block 4 to 7, row 6 styles rows 4 to 7, row becomes 7 and the loop goes on with 8.
        row = std::max(row, block.last);
    }
}
