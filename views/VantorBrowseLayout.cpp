/*
 * Works out, for one of five layout codes, how many header and body lines a grid has and which
 * day, slot and object each position stands for. The constructor copies what it needs from the
 * browse, and LayOutHeaders turns that into two lists of header lines and a body size; nothing
 * changes afterwards, so the lookups may be called in any order. GetSlotAt and GetPosition undo
 * each other code by code. GetSlotAt and GetDayAt count header lines themselves, so a header line
 * added in LayOutHeaders has to be added there too.
 */
#include "views/VantorBrowseLayout.h"

#include "views/VantorBrowseFields.h"

#include <algorithm>

// A code outside the range falls back to 0. The object count is kept twice: m_objects is at least
// 1 because the lookups divide by it, while m_realObjects keeps a true 0, for which GetSlotAt and
// GetPosition map nothing.
CVantorBrowseLayout::CVantorBrowseLayout(const CSchedBrowse& browse, int code)
    : m_code(code >= 0 && code < kCodeCount ? code : 0),
      m_objects(IsMergedBrowse(browse) ? 1 : std::max(browse.m_objects.GetCount(), 1)),
      m_realObjects(browse.m_objects.GetCount())
{
    const int dayCount = browse.m_filter.m_days.GetCount();
    m_days.resize(static_cast<size_t>(dayCount));
    // A day without a record keeps offset 0 and count 0, so it holds no slot.
    for (int i = 0; i < dayCount && i < static_cast<int>(browse.m_browseDays.size()); ++i) {
        const CSchedBrowseDay& record = browse.m_browseDays[static_cast<size_t>(i)];
        m_days[static_cast<size_t>(i)] = {record.m_firstRow, std::max(record.m_rowCount, 0)};
    }
    // The furthest end of a day: days at offsets 0 and 6 with 6 and 5 slots give 11.
    for (const CDay& day : m_days)
        m_totalSlots = std::max(m_totalSlots, day.offset + day.count);
    m_slots = std::max(BrowseSlotCount(browse), 0);
    LayOutHeaders(!browse.m_subtitle.IsEmpty(), HasTwoLineDayHeader(browse) ? 2 : 1,
                  HasTwoLinePeriodHeader(browse) ? 2 : 1);
}

void CVantorBrowseLayout::LayOutHeaders(bool title, int dayLines, int periodLines)
{
    m_title = title ? 1 : 0;
    m_dayLines = dayLines;
    m_periodLines = periodLines;
    std::vector<CLine> days = {CLine::kDay};
    if (dayLines == 2)
        days.insert(days.begin(), CLine::kDayGroup);
    std::vector<CLine> periods = {CLine::kPeriodList};
    if (periodLines == 2)
        periods.push_back(CLine::kTimeScale);
    // Days and the object on one axis: a single object's line stands above (before) its days.
    std::vector<CLine> daysAndObject = days;
    if (m_objects == 1)
        daysAndObject.insert(daysAndObject.begin(), CLine::kObject);
    else
        daysAndObject.push_back(CLine::kObject);
    const std::vector<CLine> object = {CLine::kObject};
    auto join = [](std::vector<CLine> first, const std::vector<CLine>& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    const int dayCount = GetDayCount();
    switch (m_code) {
    case 0:
        m_rowLines = daysAndObject;
        m_colLines = periods;
        m_bodyRows = m_slots;
        m_bodyCols = m_objects * dayCount;
        break;
    case 1:
        m_rowLines = periods;
        m_colLines = daysAndObject;
        m_bodyRows = m_objects * dayCount;
        m_bodyCols = m_slots;
        break;
    case 2:
        m_rowLines = join(days, periods);
        m_colLines = object;
        m_bodyRows = m_objects;
        m_bodyCols = m_totalSlots;
        break;
    case 3:
        m_rowLines = object;
        m_colLines = join(days, periods);
        m_bodyRows = m_totalSlots;
        m_bodyCols = m_objects;
        break;
    default:
        m_rowLines = join(object, periods);
        m_colLines = days;
        m_bodyRows = dayCount;
        m_bodyCols = m_objects * m_slots;
        break;
    }
    // Put in after the switch because each case assigns m_rowLines anew. It moves the other header
    // rows down by one, which GetSlotAt accounts for with T.
    if (title)
        m_rowLines.insert(m_rowLines.begin(), CLine::kTitle);
}

// Finds the day of an index that runs through the slots of all days: with days at offsets 0 and 6
// holding 6 and 5 slots, index 7 lies in day 1. A day of count 0 matches no index.
int CVantorBrowseLayout::FindDayOfSlot(int index) const
{
    for (size_t i = 0; i < m_days.size(); ++i) {
        if (index >= m_days[i].offset && index < m_days[i].offset + m_days[i].count)
            return static_cast<int>(i);
    }
    return -1;
}

bool CVantorBrowseLayout::IsBodySlot(int day, int slot) const
{
    return day >= 0 && day < GetDayCount() && slot >= 0 && slot < m_days[static_cast<size_t>(day)].count;
}

bool CVantorBrowseLayout::GetSlotAt(int row, int col, CSlot& slot) const
{
    slot = CSlot();
    // Without objects or slots nothing maps; code 4's slot index divides by the count.
    if (m_realObjects == 0 || m_slots == 0 || m_days.empty())
        return false;
    const int O = m_objects;
    const int T = m_title;
    const int Hd = m_dayLines;
    const int Hp = m_periodLines;
    const bool oneDay = GetDayCount() == 1;
    int day = -1;
    int index = -1;
    int object = -1;
    switch (m_code) {
    case 0:
        // Refused before dividing, since integer division rounds toward zero: -1 / 3 would give
        // day 0.
        if (col - Hp < 0)
            return false;
        // With 2 objects and one period line, column 4 gives (4 - 1) / 2 = day 1 and remainder 1 =
        // object 1.
        day = (col - Hp) / O;
        index = row - T - Hd - 1;
        object = oneDay ? col - Hp : (col - Hp) % O;
        break;
    case 1:
        if (row - T - Hp < 0)
            return false;
        day = (row - T - Hp) / O;
        index = col - Hd - 1;
        object = oneDay ? row - T - Hp : (row - T - Hp) % O;
        break;
    case 2:
        day = FindDayOfSlot(col - 1);
        // The slot is counted from the start of its day. A missing day hands on -1, which
        // IsBodySlot refuses.
        index = day < 0 ? -1 : col - 1 - m_days[static_cast<size_t>(day)].offset;
        object = row - T - Hd - Hp;
        break;
    case 3:
        day = FindDayOfSlot(row - T - 1);
        index = day < 0 ? -1 : row - T - 1 - m_days[static_cast<size_t>(day)].offset;
        object = col - Hd - Hp;
        break;
    default:
        if (col - Hd < 0)
            return false;
        day = row - T - 1 - Hp;
        // With 8 slots and one day line, column 12 gives 11 % 8 = slot 3 and 11 / 8 = object 1.
        index = (col - Hd) % m_slots;
        object = (col - Hd) / m_slots;
        break;
    }
    // Days may have fewer slots than m_slots, so a position inside the grid's body can still lie
    // past the end of its day.
    if (!IsBodySlot(day, index) || object < 0 || object >= m_objects)
        return false;
    slot = {day, index, object};
    return true;
}

int CVantorBrowseLayout::GetObjectAt(int row, int col) const
{
    CSlot slot;
    return GetSlotAt(row, col, slot) ? slot.object : -1;
}

// Looks along the day axis only, so a header cell over or beside a day still answers that day, and
// the browse may be without objects.
int CVantorBrowseLayout::GetDayAt(int row, int col) const
{
    if (m_days.empty())
        return -1;
    int day = -1;
    switch (m_code) {
    case 0:
        day = col >= m_periodLines ? (col - m_periodLines) / m_objects : -1;
        break;
    case 1:
        day = row >= m_title + m_periodLines ? (row - m_title - m_periodLines) / m_objects : -1;
        break;
    case 2:
        day = col >= 1 ? FindDayOfSlot(col - 1) : -1;
        break;
    case 3:
        day = row >= m_title + 1 ? FindDayOfSlot(row - m_title - 1) : -1;
        break;
    default:
        day = row - m_title - 1 - m_periodLines;
        break;
    }
    return day >= 0 && day < GetDayCount() ? day : -1;
}

// The reverse of GetSlotAt; row and col are -1 whenever it returns false.
bool CVantorBrowseLayout::GetPosition(const CSlot& slot, int& row, int& col) const
{
    row = col = -1;
    if (m_realObjects == 0 || !IsBodySlot(slot.day, slot.slot) || slot.object < 0 || slot.object >= m_objects)
        return false;
    const int offset = m_days[static_cast<size_t>(slot.day)].offset;
    switch (m_code) {
    case 0:
        row = GetFixedRowCount() + slot.slot;
        col = GetFixedColCount() + slot.day * m_objects + slot.object;
        break;
    case 1:
        row = GetFixedRowCount() + slot.day * m_objects + slot.object;
        col = GetFixedColCount() + slot.slot;
        break;
    case 2:
        row = GetFixedRowCount() + slot.object;
        col = GetFixedColCount() + offset + slot.slot;
        break;
    case 3:
        row = GetFixedRowCount() + offset + slot.slot;
        col = GetFixedColCount() + slot.object;
        break;
    default:
        row = GetFixedRowCount() + slot.day;
        col = GetFixedColCount() + slot.object * m_slots + slot.slot;
        break;
    }
    return true;
}

bool CVantorBrowseLayout::GetObjectHeader(int day, int object, int& row, int& col) const
{
    row = col = -1;
    if (m_realObjects == 0 || day < 0 || day >= GetDayCount() || object < 0 || object >= m_objects)
        return false;
    // The object line stands in just one of the two lists. The search in the other one ends at
    // that list's size, a number the case for the code does not use.
    const auto rowLine = std::find(m_rowLines.begin(), m_rowLines.end(), CLine::kObject);
    const auto colLine = std::find(m_colLines.begin(), m_colLines.end(), CLine::kObject);
    const int objectRow = static_cast<int>(rowLine - m_rowLines.begin());
    const int objectCol = static_cast<int>(colLine - m_colLines.begin());
    switch (m_code) {
    case 0:
        row = objectRow;
        col = GetFixedColCount() + day * m_objects + object;
        break;
    case 1:
        row = GetFixedRowCount() + day * m_objects + object;
        col = objectCol;
        break;
    case 2:
        row = GetFixedRowCount() + object;
        col = objectCol;
        break;
    case 3:
        row = objectRow;
        col = GetFixedColCount() + object;
        break;
    default:
        row = objectRow;
        // The object spans m_slots columns here, so this is the first of them.
        col = GetFixedColCount() + object * m_slots;
        break;
    }
    return true;
}
