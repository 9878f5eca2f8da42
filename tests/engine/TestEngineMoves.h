#pragma once
// The engine's moves on a model built from a document: three days of six periods whose breaks between
// them are 5, 10, 20, 30 and 0 minutes, activities of whole periods, rooms with limits and walks.

#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "model/ObjActivity.h"
#include "model/ObjRoom.h"
#include "model/ObjSet.h"
#include "schedule/cells/SchedCell.h"
#include "tests/engine/TestEngineSchool.h"

#include <initializer_list>
#include <memory>

namespace test {

// Moves are deleted by their last release.
struct MoveRelease {
    void operator()(CAutoMove* move) const { move->Release(); }
};
using MovePtr = std::unique_ptr<CAutoMove, MoveRelease>;

class EngineMovesTest : public EngineSchoolTest {
protected:
    static constexpr int kStarts[] = {480, 530, 585, 650, 725, 770};
    static constexpr int kMinutes = 45;

    EngineMovesTest()
    {
        AddShownWeek(3);
        CObjDayLessons& list = AddList(AddScale(L"S"), L"L");
        for (int p = 0; p < 6; ++p) {
            const CString id = CString(L"P") + std::to_wstring(p + 1).c_str();
            AddPeriod(list, id, kStarts[p], kStarts[p] + kMinutes);
        }
    }

    // Lessons of whole periods, each resource taking part, rooms required.
    CObjActivity& AddLessons(const wchar_t* id, std::initializer_list<CObj*> resources, int quantity = 2, int length = 1,
                             int span = 1, CObjSet* set = nullptr)
    {
        CObjActivity& activity = AddActivity(id, {}, set);
        for (CObj* resource : resources)
            activity.AddRefs(resource->m_kind, List({resource}, CObjActivity::kListFixed));
        activity.m_inMinutes = false;
        activity.m_quantity = quantity;
        activity.m_length = length - 1;
        activity.m_lengthMax = length - 1;
        activity.m_span = span;
        return activity;
    }
    CObjRoom& AddRoom(const wchar_t* id, int limit = 1)
    {
        auto& room = AddObject<CObjRoom>(kKindRoom, id);
        room.m_maxActivities = limit;
        return room;
    }
    void Build() { m_engine = BuildEngine(); }
    // A blocked cell of the object in the document at the period of the shown day.
    void BlockAt(const CObj& object, int day, int period)
    {
        CSchedCell cell;
        cell.m_time = CSchedTime(m_view.m_browse.m_filter.m_days.GetAt(day), kStarts[period], kStarts[period] + kMinutes);
        cell.m_flags = CSchedCell::kBlocked;
        cell.m_blockedFor = object.m_selfRef;
        m_document->GetSchedules().AddCell(cell);
    }
    MovePtr NewMove() const
    {
        auto* move = new CAutoMove(m_engine.get());
        move->AddRef();
        return MovePtr(move);
    }

    CAutoIDInfo* Record(const CObj& object) const
    {
        for (const auto& [number, record] : m_engine->m_infos) {
            if (record->m_pObject == &object)
                return record.get();
        }
        ADD_FAILURE() << "no record of " << static_cast<LPCTSTR>(object.m_strId);
        return nullptr;
    }
    CAutoExObjectInfo* Ex(const CObj& object) const { return m_engine->FindExObject(object.m_selfRef); }
    // The use of the room as the record's first collection of rooms holds it.
    static CAutoCellNotes UseOf(CAutoIDInfo* record, CAutoExObjectInfo* room)
    {
        CAutoCellNotes notes;
        notes.m_pOwner = record->m_exCollections.FindByObject(room);
        return notes;
    }
    // The placements stored as the engine's own, each with its required rooms.
    void Place(std::initializer_list<std::pair<CAutoIDInfo*, CAutoTimeSlot>> placements)
    {
        MovePtr loading = NewMove();
        for (const auto& [record, slot] : placements) {
            EXPECT_FALSE(CAutoCellsDelAdd::IsStop(loading->AddLessonBlock(record, slot, CAutoCellNotes())));
            for (int i = 0; i < record->m_exCollections.GetCount(); ++i) {
                const CAutoExObjects& objects = record->m_exCollections.GetAt(i).m_objects;
                for (const auto& [object, notes] : objects.GetObjects()) {
                    if (objects.m_chooseOne == 0) {
                        EXPECT_FALSE(CAutoCellsDelAdd::IsStop(loading->AddExclusiveUseBlock(record, slot, object, notes)));
                    }
                }
            }
        }
        m_engine->ApplyMove(loading.get());
    }
    bool IsPlaced(CAutoIDInfo* record, const CAutoTimeSlot& slot, const CAutoCellsDelAdd& move) const
    {
        return move.IsPresentAt(*record->m_pLessonGroup, record, slot);
    }

    EnginePtr m_engine;
};

}  // namespace test
