#pragma once
// An engine of two days of six periods in one time scale, with records and groups of the test's own:
// the model that the engine's builder will make from the document, made by hand.

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMapIDCellEx.h"
#include "model/ObjLesson.h"
#include "tests/engine/TestEngineSchool.h"

#include <memory>
#include <vector>

namespace test {

class EngineGroupsTest : public EngineSchoolTest {
protected:
    // Periods 3 and 4 (lessons 2 and 3) are breaks when asked.
    EnginePtr MakeEngine(bool breaks = false)
    {
        AddShownWeek(2);
        std::vector<CObjLesson*> periods = AddPeriods(AddList(AddScale(L"S"), L"L"), 6);
        if (breaks) {
            periods[2]->m_break = CObjLesson::kBreak;
            periods[3]->m_break = CObjLesson::kBreak;
        }
        return BuildEngine();
    }
    CAutoIDInfo* AddRecord(CAutoEngine& engine, int quantity = 1, CObj* object = nullptr)
    {
        m_records.push_back(std::make_unique<CAutoIDInfo>(&engine));
        CAutoIDInfo* record = m_records.back().get();
        record->m_number = static_cast<int>(m_records.size());
        record->m_quantity = quantity;
        record->m_pObject = object;
        return record;
    }
    std::vector<CAutoIDInfo*> AddRecords(CAutoEngine& engine, int count)
    {
        std::vector<CAutoIDInfo*> records;
        for (int i = 0; i < count; ++i)
            records.push_back(AddRecord(engine));
        return records;
    }
    static void Occupy(CAutoGroup& group, CAutoIDInfo* record, const CAutoTimeSlot& slot)
    {
        CAutoMapIDCellEx cells;
        cells.GetOrCreate(record);
        group.SetCellsAt(slot, cells);
    }
    static CAutoCellNotes ByMove()
    {
        CAutoCellNotes notes;
        notes.m_first = 1;
        return notes;
    }

    std::vector<std::unique_ptr<CAutoIDInfo>> m_records;
};

}  // namespace test
