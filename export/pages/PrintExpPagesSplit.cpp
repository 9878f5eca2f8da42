#include "export/pages/PrintExpPages.h"

#include <algorithm>
#include <limits>

int CPrintExpGridLines::GetExtent(int line) const
{
    const auto index = static_cast<std::size_t>(line);
    if (line < fixedCount || (index < hidden.size() && hidden[index]))
        return 0;
    return ends[index] - starts[index];
}

int CPrintExpPages::BestPageExtent(int pages, const CPrintExpGridLines& lines)
{
    const int count = lines.GetCount();
    const int first = std::min(lines.fixedCount, count);
    if (first >= count)
        return 0;
    // sums[i + 1]: the extent of the lines up to i; the fixed lines add nothing.
    std::vector<int> sums(static_cast<std::size_t>(count) + 1, 0);
    for (int i = 0; i < count; ++i)
        sums[static_cast<std::size_t>(i) + 1] = sums[static_cast<std::size_t>(i)] + lines.GetExtent(i);
    // best[i + 1]: the narrowest largest page of the free lines up to i over the pages so far.
    std::vector<int> best(sums);
    for (int page = 2; page <= pages; ++page) {
        std::vector<int> next(best);
        for (int i = first; i < count; ++i) {
            int narrowest = std::numeric_limits<int>::max();
            // The last page holds the lines from k to i; k = first leaves the earlier pages empty.
            for (int k = i; k >= first; --k) {
                const int last = sums[static_cast<std::size_t>(i) + 1] - sums[static_cast<std::size_t>(k)];
                narrowest = std::min(narrowest, std::max(best[static_cast<std::size_t>(k)], last));
            }
            next[static_cast<std::size_t>(i) + 1] = narrowest;
        }
        best.swap(next);
    }
    return best[static_cast<std::size_t>(count)];
}

CPrintExpPageSpan CPrintExpPages::PageRange(int page, int bestExtent, const CPrintExpGridLines& lines)
{
    const int count = lines.GetCount();
    int line = std::max(lines.fixedCount, 0);
    for (int current = 0; line < count; ++current) {
        CPrintExpPageSpan span{line, line, lines.GetExtent(line)};
        while (span.last + 1 < count && span.extent + lines.GetExtent(span.last + 1) <= bestExtent)
            span.extent += lines.GetExtent(++span.last);
        if (current == page)
            return span;
        line = span.last + 1;
    }
    return {};
}

CSize CPrintExpPages::TableCellSize(const CRect& body, int across, int down)
{
    across = std::max(across, 1);
    down = std::max(down, 1);
    const CSize cell((body.Width() - (across - 1) * kTableGap) / across, (body.Height() - (down - 1) * kTableGap) / down);
    return cell.cx >= 1 && cell.cy >= 1 ? cell : CSize(0, 0);
}
