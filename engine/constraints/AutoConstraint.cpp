/*
 * Turns a group's pattern into the values of one constraint kind, and builds the memo that tells
 * which patterns give which value. The scope chosen at construction decides the number of items,
 * the width of the memo's patterns and the virtual measure that is called. ComputeValues takes the
 * days, the total or the cells from an actual pattern, while BuildValueMemo feeds the same
 * measures with the patterns of the scope's width and files each one in a tree under its value.
 * FindTree, the value bounds and GetLargestTotal then read that memo, so it has to be built before
 * they are of use.
 */
#include "engine/constraints/AutoConstraint.h"

#include "engine/patterns/AutoBitTreeWalker.h"
#include "engine/patterns/AutoPattern.h"
#include "engine/time/AutoSlotGrid.h"
#include "engine/patterns/AutoValueArray.h"
#include "engine/constraints/Constraint.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

constexpr UINT kMinPhrase = 3515;
constexpr UINT kMaxPhrase = 3516;
// MeasureDayValue measures a day only when all 32 bits of m_defined are set, those past the day's
// last lesson included.
constexpr uint32_t kWholeDay = 0xFFFFFFFF;

// Pattern i in the order of its bits from bit 0: the trees then lay out the nodes of each path near
// each other, as the walker reads them.
uint32_t PatternInTreeOrder(uint32_t i, int width)
{
    // A width of 0 would make the last shift one by 32 bits, which is undefined.
    if (width == 0)
        return 0;
    // The swaps of neighbouring bits, pairs, nibbles, bytes and halves reverse all 32 bits, and
    // the last shift brings the wanted ones down. With width 3, 1 becomes 4 and 3 becomes 6, so
    // counting up gives 0, 4, 2, 6, 1, 5, 3, 7.
    i = ((i >> 1) & 0x55555555U) | ((i & 0x55555555U) << 1);
    i = ((i >> 2) & 0x33333333U) | ((i & 0x33333333U) << 2);
    i = ((i >> 4) & 0x0F0F0F0FU) | ((i & 0x0F0F0F0FU) << 4);
    i = ((i >> 8) & 0x00FF00FFU) | ((i & 0x00FF00FFU) << 8);
    i = (i >> 16) | (i << 16);
    return i >> (32 - width);
}

// The value of every pattern of the width, in tree order.
template <class Measure>
std::vector<int> MeasureInTreeOrder(int width, Measure measure)
{
    // Entry i belongs to the pattern PatternInTreeOrder(i, width), not to the pattern i;
    // RecordInTreeOrder maps the index back the same way.
    std::vector<int> values(size_t{1} << width);
    for (uint32_t i = 0; i < values.size(); ++i)
        values[i] = measure(PatternInTreeOrder(i, width));
    return values;
}

} // namespace

CAutoConstraint::CAutoConstraint(const CAutoSlotGrid* grid, int typeCode, int scope, int dayCompression, int side)
    : m_pGrid(grid), m_typeCode(typeCode), m_scope(scope), m_dayCompression(dayCompression), m_side(side)
{
    switch (scope) {
    case kScopeDays:
    case kScopeWeightedDays:
    case kScopeLessonPattern:
        m_patternWidth = grid->GetLessonsPerDay();
        break;
    case kScopeDayPattern:
        m_patternWidth = grid->GetDayCount();
        break;
    case kScopeSlotNamePattern:
        m_patternWidth = grid->GetSlotNameCount();
        break;
    default:
        // Cells and the total are measured one cell at a time, so their patterns are a single bit.
        m_patternWidth = 1;
        break;
    }
}

CAutoConstraint::~CAutoConstraint()
{
    if (m_pDocConstraint)
        m_pDocConstraint->RemoveCompiledConstraint(this);
}

// The four measures give 0 by default, so a kind needs to override only the one that its scope
// calls.
int CAutoConstraint::MeasurePeriodPattern(const CAutoBitPattern& /*pattern*/, int /*datum*/) const { return 0; }

int CAutoConstraint::MeasureDayPattern(const CAutoBitPattern& /*pattern*/, int /*datum*/) const { return 0; }

int CAutoConstraint::MeasureDay(int /*day*/, const CAutoLesPattern& /*bits*/, int /*datum*/) const { return 0; }

int CAutoConstraint::MeasureCell(int /*day*/, int /*period*/, int /*bit*/, int /*datum*/) const { return 0; }

void CAutoConstraint::ComputeValues(CAutoValueArray& out, const CAutoPattern* pattern, int datum) const
{
    const int days = m_pGrid->GetDayCount();
    const int periods = m_pGrid->GetLessonsPerDay();
    const int size = m_scope == kScopeCells ? days * periods
                     : m_scope == kScopeDays || m_scope == kScopeWeightedDays ? days
                                                                              : 1;
    out.Clear();
    out.SetSize(size);
    // Filled before the pattern is looked at, so that an item left unmeasured below, or a call
    // without a pattern, reads as no value rather than as a measured 0.
    if (m_noValue)
        out.Fill(kNoValue);
    if (!pattern)
        return;
    switch (m_scope) {
    case kScopeDays:
    case kScopeWeightedDays:
        for (int day = 0; day < days; ++day) {
            bool undetermined = false;
            out.SetAt(MeasureDayValue(day, pattern->GetDay(day), datum, undetermined), day);
            if (undetermined)
                out.SetUndetermined(day);
        }
        break;
    case kScopeTotal: {
        DayPart week;
        for (int day = 0; day < days; ++day) {
            if (const CAutoLesPattern* bits = pattern->GetDay(day))
                week.Add(MeasureDayPart(day, bits, datum));
        }
        out.SetAt(ValueOfDayParts(week), 0);
        if (week.undetermined != 0)
            out.SetUndetermined(0);
        break;
    }
    case kScopeCells:
        for (int day = 0; day < days; ++day) {
            const CAutoLesPattern* bits = pattern->GetDay(day);
            if (!bits)
                continue;
            for (int period = 0; period < periods; ++period) {
                // An undefined cell keeps its starting value. Items run day by day: with 8 lessons
                // a day, day 2 and period 3 land at item 19.
                if (((bits->m_defined >> period) & 1U) != 0)
                    out.SetAt(MeasureCell(day, period, static_cast<int>((bits->m_bits >> period) & 1U), datum),
                              day * periods + period);
            }
        }
        break;
    case kScopeDayPattern:
        out.SetAt(MeasureDayPattern(CAutoBitPattern(days, static_cast<uint32_t>(pattern->GetRaw())), datum), 0);
        break;
    case kScopeLessonPattern:
    case kScopeSlotNamePattern: {
        const CAutoBitPattern bits(m_patternWidth, static_cast<uint32_t>(pattern->GetRaw()));
        out.SetAt(MeasurePeriodPattern(bits, datum), 0);
        break;
    }
    default:
        break;
    }
}

int CAutoConstraint::MeasureDayValue(int day, const CAutoLesPattern* bits, int datum, bool& undetermined) const
{
    // Undetermined means partly defined. A day with nothing defined is left at its starting value
    // without the flag.
    undetermined = bits && bits->m_defined != kWholeDay && bits->m_defined != 0;
    if (!bits || bits->m_defined != kWholeDay)
        return m_noValue ? kNoValue : 0;
    const int value = MeasureDay(day, *bits, datum);
    // The no-value mark must not be weighted: 32000 at weight 2 would become 64000 and pass for a
    // real value.
    return m_scope == kScopeWeightedDays && value != kNoValue ? value * m_pGrid->GetDayWeight(day) : value;
}

void CAutoConstraint::DayPart::Add(const DayPart& other)
{
    // Unsigned arithmetic wraps where signed overflow would be undefined, so Subtract takes back
    // exactly what Add put in, even after a wrap.
    value = static_cast<int>(static_cast<unsigned>(value) + static_cast<unsigned>(other.value));
    measured += other.measured;
    undetermined += other.undetermined;
}

void CAutoConstraint::DayPart::Subtract(const DayPart& other)
{
    value = static_cast<int>(static_cast<unsigned>(value) - static_cast<unsigned>(other.value));
    // The flags are kept as counts for this step: with two undetermined days in the week, taking
    // one out still leaves the week undetermined.
    measured -= other.measured;
    undetermined -= other.undetermined;
}

CAutoConstraint::DayPart CAutoConstraint::MeasureDayPart(int day, const CAutoLesPattern* bits, int datum) const
{
    DayPart part;
    if (!bits)
        return part;
    if (m_scope == kScopeWeightedDays) {
        bool undetermined = false;
        const int value = MeasureDayValue(day, bits, datum, undetermined);
        part.measured = value != kNoValue ? 1 : 0;
        // A day without a value adds 0, so 32000 never enters the week's sum; measured records the
        // difference between that and a real 0.
        part.value = part.measured != 0 ? value : 0;
        part.undetermined = undetermined ? 1 : 0;
        return part;
    }
    // The total: every defined cell's value at the day's weight.
    const int periods = m_pGrid->GetLessonsPerDay();
    for (int period = 0; period < periods; ++period) {
        if (((bits->m_defined >> period) & 1U) == 0) {
            // A lesson is missing here, but the day counts as undetermined only if some other bit
            // of it is defined.
            part.undetermined = bits->m_defined != 0 ? 1 : 0;
            continue;
        }
        const int value = MeasureCell(day, period, static_cast<int>((bits->m_bits >> period) & 1U), datum);
        if (value != kNoValue) {
            // Three used cells worth 1 each, on a day of weight 2, add 6. The measured flag is set
            // to 1, not raised per cell, since it stands for the day.
            part.value += value * m_pGrid->GetDayWeight(day);
            part.measured = 1;
        }
    }
    return part;
}

int CAutoConstraint::ValueOfDayParts(const DayPart& week) const
{
    // A total that measured nothing has no value; the weighted days add up what they measured.
    if (m_scope == kScopeTotal && week.measured == 0)
        return m_noValue ? kNoValue : 0;
    return week.value;
}

CString CAutoConstraint::GetDisplayName() const
{
    if (m_side != 1 && m_side != 2)
        return m_strName;
    return m_strName + L" (" + GetPhrase(m_side == 1 ? kMinPhrase : kMaxPhrase) + L")";
}

void CAutoConstraint::BindDocumentConstraint(CConstraint* constraint)
{
    // The old constraint lets go first, so binding the same one again leaves a single
    // registration. Binding null only detaches and keeps the last name.
    if (m_pDocConstraint)
        m_pDocConstraint->RemoveCompiledConstraint(this);
    m_pDocConstraint = constraint;
    if (!constraint)
        return;
    constraint->AddCompiledConstraint(this);
    m_strName = constraint->m_name;
}

void CAutoConstraint::LoadCaptions(const std::array<UINT, kCaptionCount>& phrases, UINT itemPhrase)
{
    constexpr size_t kSpacedCaption = 4;
    for (size_t i = 0; i < phrases.size(); ++i) {
        m_captions[i] = phrases[i] != 0 ? GetPhrase(phrases[i]) : CString();
        if (i == kSpacedCaption && phrases[i] != 0)
            m_captions[i] += L" ";
    }
    m_hasItemCaption = itemPhrase != 0;
    m_itemCaption = m_hasItemCaption ? GetPhrase(itemPhrase) + L" " : CString();
}

void CAutoConstraint::RecordPattern(int key, uint32_t pattern, int value)
{
    // The tree is made on first use. Patterns without a value get a tree of their own under 32000,
    // so they can be looked up too, but they stay out of the bounds below.
    std::unique_ptr<CAutoBitTree>& tree = m_memo[value][key];
    if (!tree)
        tree = std::make_unique<CAutoBitTree>(m_patternWidth);
    tree->Insert(pattern);
    if (value == kNoValue)
        return;
    m_smallestValue = m_smallestValue == kNoValue ? value : std::min(m_smallestValue, value);
    // The bounds start at 32000, which a plain maximum would never leave. Recording 2, then no
    // value, then 5 gives bounds of 2 and 5.
    m_largestValue = m_largestValue == kNoValue ? value : std::max(m_largestValue, value);
}

void CAutoConstraint::RecordInTreeOrder(const std::vector<int>& values)
{
    // Each tree's nodes are counted first: in tree order a pattern adds the nodes below the prefix it
    // shares with the tree's pattern before it.
    const int width = m_patternWidth;
    struct Filling {
        uint32_t last = 0;
        size_t nodes = 0;
    };
    std::map<int, Filling> fillings;
    for (uint32_t i = 0; i < values.size(); ++i) {
        const uint32_t bits = PatternInTreeOrder(i, width);
        const auto [at, first] = fillings.try_emplace(values[i]);
        Filling& filling = at->second;
        // The lowest differing bit gives the length of the shared prefix. With width 3, a tree's
        // first pattern 000 takes 3 nodes; 100 after it shares bits 0 and 1 and adds 1, for 4 in
        // all. This holds only while the patterns are visited in tree order.
        filling.nodes += static_cast<size_t>(first ? width : width - std::min(std::countr_zero(bits ^ filling.last), width));
        filling.last = bits;
    }
    for (const auto& [value, filling] : fillings) {
        auto tree = std::make_unique<CAutoBitTree>(width);
        tree->Reserve(filling.nodes);
        // The reserved trees are put in place under key -1 beforehand, so RecordPattern finds them
        // and does not make unreserved ones.
        m_memo[value][-1] = std::move(tree);
    }
    for (uint32_t i = 0; i < values.size(); ++i)
        RecordPattern(-1, PatternInTreeOrder(i, width), values[i]);
}

// Calls the virtual measures, so it has to run from the kind's own constructor or later: from the
// base constructor they would still be the versions that give 0.
void CAutoConstraint::BuildValueMemo()
{
    ClearValueMemo();
    // Without trees, FindTree finds nothing for such a kind, and only the assumed bounds are left
    // to work with.
    if (m_patternWidth > kMostMemoBits) {
        m_smallestValue = 0;
        m_largestValue = m_patternWidth;
        return;
    }
    const int days = m_pGrid->GetDayCount();
    const int periods = m_pGrid->GetLessonsPerDay();
    const int width = m_patternWidth;
    switch (m_scope) {
    case kScopeTotal:
        // One cell stands for the whole week, so the measure of a kind with this scope must not
        // depend on the day or the period.
        for (int bit = 0; bit < 2; ++bit)
            RecordPattern(-1, static_cast<uint32_t>(bit), MeasureCell(0, 0, bit, 0));
        break;
    case kScopeCells:
        for (int day = 0; day < days; ++day) {
            for (int period = 0; period < periods; ++period) {
                // Each cell has its own key, numbered like the items of ComputeValues, because
                // here the value may depend on the position.
                for (int bit = 0; bit < 2; ++bit)
                    RecordPattern(day * periods + period, static_cast<uint32_t>(bit), MeasureCell(day, period, bit, 0));
            }
        }
        break;
    case kScopeDays:
    case kScopeWeightedDays:
        // Day 0 stands for every day and the datum is 0; the values recorded are those before a
        // day's weight is applied.
        RecordInTreeOrder(MeasureInTreeOrder(width, [&](uint32_t bits) {
            return MeasureDay(0, CAutoLesPattern(width, bits), 0);
        }));
        break;
    case kScopeDayPattern:
        RecordInTreeOrder(MeasureInTreeOrder(width, [&](uint32_t bits) {
            return MeasureDayPattern(CAutoBitPattern(width, bits), 0);
        }));
        break;
    case kScopeLessonPattern:
    case kScopeSlotNamePattern:
        RecordInTreeOrder(MeasureInTreeOrder(width, [&](uint32_t bits) {
            return MeasurePeriodPattern(CAutoBitPattern(width, bits), 0);
        }));
        break;
    default:
        break;
    }
    // Compacting comes last, once every pattern has been inserted.
    for (const auto& [value, byKey] : m_memo) {
        for (const auto& [key, tree] : byKey)
            tree->Compact();
    }
}

void CAutoConstraint::ClearValueMemo()
{
    // The memo owns its trees, so pointers obtained from FindTree are dangling after this.
    m_memo.clear();
    m_smallestValue = kNoValue;
    m_largestValue = kNoValue;
}

const CAutoBitTree* CAutoConstraint::FindTree(int value, int key) const
{
    // Looked up with find, as operator[] would add empty entries to a memo that several workers
    // read at once.
    const auto byValue = m_memo.find(value);
    if (byValue == m_memo.end())
        return nullptr;
    const auto byKey = byValue->second.find(key);
    return byKey == byValue->second.end() ? nullptr : byKey->second.get();
}

int CAutoConstraint::GetLargestTotal() const
{
    const int days = m_pGrid->GetDayCount();
    const int periods = m_pGrid->GetLessonsPerDay();
    switch (m_scope) {
    case kScopeCells:
    case kScopeLessonPattern:
        return m_largestValue * periods;
    case kScopeTotal:
        // The largest value of one cell times the cells of the week: 1 over 5 days of 8 lessons
        // gives 40.
        return m_largestValue * days * periods;
    case kScopeDays:
        return m_largestValue;
    case kScopeWeightedDays:
    case kScopeDayPattern:
        return m_largestValue * days;
    case kScopeSlotNamePattern:
        return m_largestValue * m_pGrid->GetSlotNameCount();
    default:
        return 0;
    }
}

// Both value and count carry the search from call to call: after a hit the caller passes them back
// unchanged to get the next pattern with the same number of changes.
bool CAutoConstraint::FindNextValue(CAutoBitTreeWalker& walker, uint32_t& value, uint32_t current, int& count) const
{
    while (count <= walker.GetWidth() && walker.ContinueRun()) {
        const uint32_t found = walker.Search(value, current, count);
        // Search handing back current means that this number of changes has no further pattern, so
        // the next number starts again from current. On a false result, a count above the width
        // tells that the patterns ran out rather than that the run stopped.
        if (found != current) {
            value = found;
            return true;
        }
        ++count;
        value = current;
    }
    return false;
}
