#include "grid/cell/GridArrows.h"

#include "grid/cell/GridBase.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <set>
#include <vector>

namespace {

constexpr int kMinimumThumbnailCell = 5;

CPoint Centre(const CRect& rect)
{
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
}

// The direction from one centre to the other in whole degrees from 0 to 359, y growing downwards.
int Direction(const CRect& from, const CRect& to)
{
    const CPoint p = Centre(from);
    const CPoint q = Centre(to);
    const int degrees = static_cast<int>(std::atan2(q.y - p.y, q.x - p.x) * 180 / std::numbers::pi);
    return degrees < 0 ? degrees + 360 : degrees;
}

// Whether an arrow in direction a, followed by one in direction b, curves to its set side. The quarter
// of a holds its upper bound (90 belongs to the first), the quarter of b its lower bound.
bool BendFor(int a, int b)
{
    const int quarterA = a <= 90 ? 0 : a <= 180 ? 1 : a <= 270 ? 2 : 3;
    switch ((b / 90 - quarterA + 4) % 4) {
    case 0:
        return a < b;
    case 1:
        return true;
    case 2:
        return (quarterA < 2 ? a + 180 : a - 180) >= b;
    default:
        return false;
    }
}

int IndexOf(const std::vector<int>& values, int value)
{
    return static_cast<int>(std::ranges::lower_bound(values, value) - values.begin());
}

}  // namespace

CGridArrow::CGridArrow(const CGridCellRange& from, const CGridCellRange& to, const CDataColorsList& fromColours,
                       const CDataColorsList& toColours, bool fromHeader)
    : m_bFromHeader(fromHeader), m_from(from), m_to(to)
{
    m_fromColours.Copy(fromColours);
    m_toColours.Copy(toColours);
}

CGridArrow::CGridArrow(const CGridArrow& other)
{
    *this = other;
}

CGridArrow& CGridArrow::operator=(const CGridArrow& other)
{
    m_bBend = other.m_bBend;
    m_bFromHeader = other.m_bFromHeader;
    m_from = other.m_from;
    m_to = other.m_to;
    m_fromColours.Copy(other.m_fromColours);
    m_toColours.Copy(other.m_toColours);
    m_fromRect = other.m_fromRect;
    m_toRect = other.m_toRect;
    m_fromBox = other.m_fromBox;
    m_toBox = other.m_toBox;
    return *this;
}

CGridArrows& CGridArrows::operator=(const CGridArrows& other)
{
    if (&other == this)
        return *this;
    m_pGrid = other.m_pGrid;
    m_bFillThumbnail = other.m_bFillThumbnail;
    m_thumbnailBackground = other.m_thumbnailBackground;
    m_lastClient = other.m_lastClient;
    m_lastThumbnail = other.m_lastThumbnail;
    m_arrows.RemoveAll();
    m_arrows.AddTail(&other.m_arrows);
    return *this;
}

void CGridArrows::ComputeBends()
{
    const POSITION head = m_arrows.GetHeadPosition();
    for (POSITION at = head; at != nullptr; m_arrows.GetNext(at)) {
        CGridArrow& arrow = m_arrows.GetAt(at);
        POSITION next = at;
        m_arrows.GetNext(next);
        if (next == nullptr)
            next = head;
        if (arrow.m_toRect == m_arrows.GetAt(next).m_fromRect) {
            const int a = Direction(arrow.m_fromRect, arrow.m_toRect);
            int b = Direction(arrow.m_toRect, m_arrows.GetAt(next).m_toRect);
            // Arrows on one line continue the chain.
            for (POSITION after = next; a == b;) {
                m_arrows.GetNext(after);
                if (after == nullptr)
                    break;
                next = after;
                b = Direction(arrow.m_toRect, m_arrows.GetAt(next).m_toRect);
            }
            arrow.m_bBend = BendFor(a, b);
            CGridArrow& following = m_arrows.GetAt(next);
            if (next != head)
                following.m_bBend = arrow.m_bBend;
            else if (arrow.m_fromRect == following.m_toRect)
                arrow.m_bBend = following.m_bBend;
        }
        if (!arrow.m_from.IsValid() && m_pGrid)
            arrow.m_bBend = m_pGrid->ResolveRange(arrow.m_to).GetFirstRow() == m_pGrid->GetFixedRowCount();
    }
}

CRect CGridArrows::MapToThumbnail(const CRect& rect, const CRect& client, const CRect& target)
{
    const int x1 = g_bRightToLeft ? client.left + client.right - rect.right : rect.left;
    const int x2 = g_bRightToLeft ? client.left + client.right - rect.left : rect.right;
    const auto mapX = [&](int x) { return target.left + (x - client.left) * target.Width() / client.Width(); };
    const auto mapY = [&](int y) { return target.top + (y - client.top) * target.Height() / client.Height(); };
    CRect mapped(mapX(x1), mapY(rect.top), mapX(x2), mapY(rect.bottom));
    if (mapped.left == mapped.right)
        --mapped.left;
    return mapped;
}

void CGridArrows::LayoutThumbnail(const CRect& target)
{
    if (m_arrows.IsEmpty() || m_lastClient.IsRectEmpty())
        return;
    struct Mapped {
        CGridArrow* arrow;
        CRect from;
        CRect to;
    };
    std::vector<Mapped> mapped;
    std::set<int> xs;
    std::set<int> ys;
    for (POSITION at = m_arrows.GetHeadPosition(); at != nullptr;) {
        CGridArrow& arrow = m_arrows.GetNext(at);
        const Mapped& each = mapped.emplace_back(Mapped{&arrow, MapToThumbnail(arrow.m_fromRect, m_lastClient, target),
                                                        MapToThumbnail(arrow.m_toRect, m_lastClient, target)});
        for (const CRect& rect : {each.from, each.to}) {
            xs.insert({rect.left, rect.right});
            ys.insert({rect.top, rect.bottom});
        }
    }
    if (xs.size() < 2 || ys.size() < 2)
        return;
    const std::vector<int> x(xs.begin(), xs.end());
    const std::vector<int> y(ys.begin(), ys.end());
    const int columns = static_cast<int>(x.size()) - 1;
    const int rows = static_cast<int>(y.size()) - 1;
    const int cellWidth = std::max(kMinimumThumbnailCell, target.Width() / columns);
    const int cellHeight = std::max(kMinimumThumbnailCell, target.Height() / rows);
    // Which crossings of the edges a box covers, its own edges included.
    std::vector<std::vector<bool>> taken(x.size(), std::vector<bool>(y.size(), false));
    const auto box = [&](const CRect& rect) {
        const CRect indices(IndexOf(x, rect.left), IndexOf(y, rect.top), IndexOf(x, rect.right),
                            IndexOf(y, rect.bottom));
        for (int column = indices.left; column <= indices.right; ++column) {
            for (int row = indices.top; row <= indices.bottom; ++row)
                taken[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] = true;
        }
        return CRect(target.left + indices.left * cellWidth, target.top + indices.top * cellHeight,
                     target.left + indices.right * cellWidth, target.top + indices.bottom * cellHeight);
    };
    for (const Mapped& each : mapped) {
        each.arrow->m_fromBox = box(each.from);
        each.arrow->m_toBox = box(each.to);
    }
    m_labelCell = target;
    for (int step = 0; step < columns; ++step) {
        const int column = g_bRightToLeft ? columns - 1 - step : step;
        for (int row = rows - 1; row >= 0; --row) {
            if (!taken[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)]) {
                m_labelCell = CRect(CPoint(target.left + column * cellWidth, target.top + row * cellHeight),
                                    CSize(cellWidth, cellHeight));
                return;
            }
        }
    }
}
