/*
 * Derives what a violations row shows and how it ranks from its five counts, its flags and its
 * resources. The category comes first: it is a set of bits, and the filter tests those bits before
 * it looks at the resources. The two comparisons return -1, 0 or 1 and fall back to the resources'
 * text when their other keys tie. Nothing here changes a row, so results depend only on the fields
 * filled in beforehand.
 */
#include "views/panes/lists/VantorViolationRow.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/text/UtilString.h"
#include "model/Obj.h"

#include <climits>
#include <compare>

namespace {

// Adds in a wider type because five int counts can exceed an int; two counts of 2,000,000,000
// would overflow, but here they give INT_MAX.
int Total(const CVantorViolationRow::Score& score)
{
    long long total = 0;
    for (const int part : score)
        total += part;
    return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}

int Order(std::strong_ordering order)
{
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

}  // namespace

int CVantorViolationRow::CategoryOf(bool ignored, bool scheduling, const Score& score)
{
    if (ignored)
        return kIgnored;
    if (score == Score{})
        return scheduling ? kFullyScheduled : kFulfilled;
    // Two bits are set, so the row passes a mask that holds either of them.
    if (scheduling)
        return kNotFullyScheduled | kCritical;
    return score[0] > 0 ? (kViolated | kCritical) : kViolated;
}

CString CVantorViolationRow::ViolationText(const Score& score, bool tooMany, bool tooFew, bool rightToLeft)
{
    // Counts {2, 0, 1, 0, 0} with only tooFew set give "-3", or "3-" right to left.
    const int total = Total(score);
    CString text;
    if (total < 1)
        text = L"0";
    else if (tooMany && tooFew)
        text.Format(L"\u00B1%d", total);
    else if (tooMany)
        text.Format(rightToLeft ? L"%d+" : L"+%d", total);
    else if (tooFew)
        text.Format(rightToLeft ? L"%d-" : L"-%d", total);
    return text;
}

COLORREF CVantorViolationRow::GetStatusColor() const
{
    if (ignored)
        return RGB(223, 223, 223);
    // The first level with a count decides, however large the later ones are. The two most severe
    // levels share a colour.
    if (score[0] > 0 || score[1] > 0)
        return RGB(255, 150, 150);
    if (score[2] > 0)
        return RGB(255, 192, 192);
    if (score[3] > 0)
        return RGB(255, 232, 192);
    if (score[4] > 0)
        return RGB(255, 246, 231);
    return RGB(192, 255, 192);
}

bool CVantorViolationRow::PassesFilter(const CDataObjs& objects, int mask) const
{
    // A shared bit is enough, so a mask of 0 hides every row.
    if ((mask & GetCategory()) == 0)
        return false;
    if (objects.GetCount() == 0)
        return true;
    // One related resource suffices and null entries are skipped. A row without resources
    // therefore fails once objects are given.
    for (int i = 0; i < resources.GetCount(); ++i) {
        if (CObj* resource = resources.GetAt(i).m_pObj; resource != nullptr && resource->IsRelatedTo(objects))
            return true;
    }
    return false;
}

int CVantorViolationRow::CompareViolations(const CVantorViolationRow& first, const CVantorViolationRow& second)
{
    if (first.ignored != second.ignored)
        return first.ignored ? 1 : -1;
    const bool firstScheduling = first.kind == kSchedulingKind;
    if (firstScheduling != (second.kind == kSchedulingKind))
        return firstScheduling ? -1 : 1;
    // Larger counts first; compared as numbers, so that no count is too large to sort by.
    for (std::size_t level = 0; level < first.score.size(); ++level) {
        // The operands are swapped to sort downwards: 5 against 3 compares 3 with 5, gives -1 and
        // puts the 5 ahead.
        if (const int order = Order(second.score[level] <=> first.score[level]); order != 0)
            return order;
    }
    if (const int order = Order(first.kind <=> second.kind); order != 0)
        return order;
    return CompareNaturalText(first.resourceText, second.resourceText);
}

int CVantorViolationRow::CompareResources(const CVantorViolationRow& first, const CVantorViolationRow& second)
{
    if (const int order = Order(first.ResourceGroup() <=> second.ResourceGroup()); order != 0)
        return order;
    return CompareNaturalText(first.resourceText, second.resourceText);
}

// Only the first resource decides the group. Rows without resources get INT_MAX and so come last,
// and the offset of 2 keeps the other kinds behind activities and sets: kind 4 becomes group 6.
int CVantorViolationRow::ResourceGroup() const
{
    if (resources.GetCount() == 0)
        return INT_MAX;
    const int resourceKind = resources.GetAt(0).GetKind();
    if (resourceKind == kKindActivity)
        return 0;
    if (resourceKind == kKindSet)
        return 1;
    // The other kinds in the order of their numbers, which is the order of the program's own tabs.
    return 2 + resourceKind;
}
