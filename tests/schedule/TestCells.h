#pragma once
// For the tests of placed lessons: the days of TestSchedDays with teachers, groups, students, rooms,
// equipment and subjects, activities to place, a period, the cells collection with one user-defined
// row, and short ways to build cells and read a chain back as text.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/ObjProperty.h"
#include "model/ObjRoom.h"
#include "model/ObjPropertyInfo.h"
#include "model/collections/ObjsCells.h"
#include "model/collections/ObjsLessons.h"
#include "model/dates/TimeOfDayText.h"
#include "platform/win/NativeText.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellPtr.h"
#include "tests/model/TestSchedDays.h"

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace test {

class TestCells : public TestSchedDays {
public:
    static constexpr int kRoomNoteProp = kPropFirstExtra + 2;  // a user-defined text with a schema row
    static constexpr int kUnlistedProp = kPropFirstExtra + 3;  // a user-defined text without one

    TestCells()
    {
        cells.m_infos.Add(std::make_unique<CObjPropertyInfo>(kRoomNoteProp, kKindCell, L"room-note", CDataStringID(0),
                                                             L"room-note", -1, 0, nullptr, L"", false));
        period.m_strId = L"P3";
        period.m_strName = L"P3";
        period.m_start = 600;
        period.m_end = 645;
        periods.Add(&period, true, nullptr, false);
    }
    ~TestCells() { SetClockSetting(kClock24Hours); }
    TestCells(const TestCells&) = delete;
    TestCells& operator=(const TestCells&) = delete;

    CObj& t1 = school.Add(kKindTeacher, L"T1");
    CObj& t2 = school.Add(kKindTeacher, L"T2");
    CObj& g1 = school.Add(kKindGroup, L"G1");
    CObj& g2 = school.Add(kKindGroup, L"G2");
    CObj& s1 = school.Add(kKindStudent, L"S1");
    // Rooms, as the capacity checks read a room's own limits.
    CObj& r1 = school.AddOfClass<CObjRoom>(L"R1", L"");
    CObj& r2 = school.AddOfClass<CObjRoom>(L"R2", L"");
    CObj& r3 = school.AddOfClass<CObjRoom>(L"R3", L"");
    CObj& q1 = school.Add(kKindEquipment, L"Q1");
    CObj& q2 = school.Add(kKindEquipment, L"Q2");
    CObj& u1 = school.Add(kKindSubject, L"U1");
    CObj& u2 = school.Add(kKindSubject, L"U2");
    CObjActivity& a1 = school.AddActivity(L"A1");
    CObjActivity& a2 = school.AddActivity(L"A2");
    CObjsLessons& periods = school.AddCollection(std::make_unique<CObjsLessons>(&school));
    CObjLesson& period = *new CObjLesson(CDataObj());  // the periods collection owns it
    CObjsCells& cells = school.AddCollection(std::make_unique<CObjsCells>(&school));

    static CDataObj Ref(CObj& obj, short flags = 0) { return CDataObj(&obj, 0, flags); }

    // A cell of the activity (none: blocked for nothing yet) on the day.
    static CSchedCell Cell(CObjActivity* activity, const CDataObj& day, int start, int end)
    {
        CSchedCell cell(activity != nullptr ? activity->m_selfRef : CDataObj());
        cell.m_time = CSchedTime(day, start, end);
        return cell;
    }
    static CSchedCell Blocked(CObj& obj, const CDataObj& day, int start, int end, const wchar_t* note = L"")
    {
        CSchedCell cell = Cell(nullptr, day, start, end);
        cell.m_flags = CSchedCell::kBlocked;
        cell.m_blockedFor = obj.m_selfRef;
        cell.SetText(note);
        return cell;
    }
    // A chain taking copies of the cells in turn.
    static CSchedCellPtr Chain(const std::vector<CSchedCell>& cells, bool merge = false, bool sorted = true)
    {
        CSchedCellPtr chain;
        chain.SetMerging(merge);
        chain.SetSorted(sorted);
        for (const CSchedCell& cell : cells)
            chain.AddCell(cell);
        return chain;
    }
    // Sorted, merging chains of touching ranges of the minutes given, two cells a range (of A1 and A2),
    // the even chains on D1 and the odd on D2, every cell put in in an order shuffled from the seed.
    std::vector<CSchedCellPtr> MergingChains(int chainCount, int cellsPerChain, int minutes, unsigned seed)
    {
        std::vector<CSchedCellPtr> chains(static_cast<std::size_t>(chainCount));
        for (CSchedCellPtr& chain : chains)
            chain.SetMerging(true);
        std::vector<std::pair<int, int>> order;  // each chain's cells, by their place in their chain
        for (int chain = 0; chain < chainCount; ++chain) {
            for (int i = 0; i < cellsPerChain; ++i)
                order.emplace_back(chain, i);
        }
        std::mt19937 random(seed);
        std::ranges::shuffle(order, random);
        for (const auto& [chain, i] : order) {
            const int start = 480 + i / 2 * minutes;
            chains[static_cast<std::size_t>(chain)].AddCell(
                Cell(i % 2 == 0 ? &a1 : &a2, chain % 2 == 0 ? d1 : d2, start, start + minutes));
        }
        return chains;
    }
    static CObjProperty TextProperty(int propId, const wchar_t* text)
    {
        return CObjProperty(propId, CObjPropertyValue(CString(text)));
    }
};

// "A1 D1 540-600" for each cell, joined by "; ": its activity or its blocked-for object, its day and
// its range, with "!" for a fixated cell and "*" for a display copy.
inline std::string ChainText(const CSchedCell* first)
{
    std::string text;
    for (const CSchedCell* cell = first; cell != nullptr; cell = cell->m_next) {
        if (!text.empty())
            text += "; ";
        text += ObjectId(cell->m_activity.IsSet() ? cell->m_activity : cell->m_blockedFor) + " "
            + ObjectId(cell->m_time.m_obj) + " " + std::to_string(cell->m_time.m_start) + "-"
            + std::to_string(cell->m_time.m_end) + (cell->IsFixated() ? "!" : "") + (cell->IsDisplayCopy() ? "*" : "");
    }
    return text;
}

// The identifiers of the list's objects, in order, joined by " ".
inline std::string Ids(const CDataObjs& list)
{
    std::string ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids += (i > 0 ? " " : "") + ObjectId(*list.GetPtrAt(i));
    return ids;
}

inline std::string ChainText(const CSchedCellPtr& chain)
{
    return ChainText(chain.GetFirst());
}

}  // namespace test
