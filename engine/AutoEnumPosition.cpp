#include "engine/AutoEnumPosition.h"

#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoExObjectInfo.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/DataPriorityQueue.h"

#include <algorithm>
#include <limits>

CAutoEnumPosition::CAutoChoice::CAutoChoice(CAutoChooseData& choice, int count) : m_choice(choice), m_count(count)
{
    // A path that ends before this level has nothing more to replay.
    if (m_choice.m_replay && m_choice.m_replayPosition >= m_choice.m_stack.size())
        m_choice.m_replay = false;
    if (!m_choice.m_replay)
        m_choice.m_stack.push_back(-1);
}

bool CAutoEnumPosition::CAutoChoice::Next(int& index)
{
    if (m_choice.m_replay) {
        index = m_choice.m_stack[m_choice.m_replayPosition++];
        return true;
    }
    int& top = m_choice.m_stack.back();
    if (++top >= m_count) {
        m_choice.m_stack.pop_back();
        return false;
    }
    index = top;
    return true;
}

CAutoEnumPosition::CAutoEnumPosition(CAutoEngine* engine, CAutoGroup* group, const CAutoMove& baseMove)
    : m_pEngine(engine), m_pGroup(group), m_pBaseMove(new CAutoMove(baseMove)), m_slotCells(engine->GetDayCount())
{
    m_pBaseMove->AddRef();
}

CAutoEnumPosition::~CAutoEnumPosition()
{
    m_pBaseMove->Release();
}

template <class Visit>
void CAutoEnumPosition::ForEachGroupSlot(Visit visit) const
{
    for (int i = 0; i < m_pGroup->m_timeScales.GetCount(); ++i) {
        const int scale = m_pGroup->m_timeScales.GetAt(i);
        for (int day = 0; day < m_pEngine->GetDayCount(); ++day) {
            for (int lesson = 0; lesson < m_pEngine->GetDayLessonCount(scale, day); ++lesson)
                visit(CAutoTimeSlot(lesson, day, scale));
        }
    }
}

void CAutoEnumPosition::Initialize()
{
    CollectSlotCells();
    CollectObjectCosts();
    CollectRecordCosts();
    CollectCandidates();
}

void CAutoEnumPosition::CollectSlotCells()
{
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) {
        m_pBaseMove->CollectCellsAt(*m_pGroup, slot, m_slotCells.GetSlot(slot, true)->m_cells);
        m_slotCells.RemoveSlotIfEmpty(slot);
    });
}

void CAutoEnumPosition::CollectObjectCosts()
{
    CAutoCells overlapping(m_pEngine->GetDayCount());
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) {
        for (const auto& [id, object] : m_pEngine->m_exInfos) {
            if (object->m_occupancy.at(static_cast<size_t>(slot.m_timeScale)).TestBit(slot.m_day, slot.m_lesson) != 0)
                continue;
            int cost = 0;
            if (object->m_pGroup) {
                overlapping.Clear();
                cost = m_pBaseMove->CollectOverlappingCells(*object->m_pGroup, slot, overlapping);
            }
            m_objectCosts.Get(slot, true)->SetAt(object.get(), cost);
        }
    });
}

void CAutoEnumPosition::CollectRecordCosts()
{
    CAutoCells overlapping(m_pEngine->GetDayCount());
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) {
        if (m_slotCells.FindSlot(slot))
            return;
        for (const auto& [record, soft] : m_pGroup->m_members) {
            if (record->m_timeScale != slot.m_timeScale || record->m_forbidden.TestBit(slot.m_day, slot.m_lesson) != 0 ||
                m_pBaseMove->IsDeletedAt(record, slot))
                continue;
            int cost = 0;
            if (record->m_pNeighbourhood) {
                overlapping.Clear();
                cost = m_pBaseMove->CollectOverlappingCells(*record->m_pNeighbourhood, slot, overlapping);
            }
            m_recordCosts.Get(slot, true)->SetAt(record, cost);
        }
    });
}

bool CAutoEnumPosition::GetCandidateCost(CAutoIDInfo* record, const CAutoTimeSlot& slot, int& cost)
{
    const CAutoConflicts<CAutoExObjectInfo>* objectCosts = m_objectCosts.Get(slot, false);
    for (int i = 0; i < record->m_exCollections.GetCount(); ++i) {
        const CAutoExObjects& objects = record->m_exCollections.GetAt(i).m_objects;
        const bool chooseOne = objects.m_chooseOne != 0;
        int collectionCost = chooseOne ? std::numeric_limits<int>::max() : 0;
        for (const auto& [object, notes] : objects.GetObjects()) {
            int objectCost = 0;
            if (!objectCosts || !objectCosts->Lookup(object, objectCost)) {
                if (!chooseOne)
                    return false;
                continue;
            }
            collectionCost = chooseOne ? std::min(collectionCost, objectCost) : collectionCost + objectCost;
        }
        if (collectionCost == std::numeric_limits<int>::max())
            return false;
        cost += collectionCost;
    }
    return true;
}

void CAutoEnumPosition::CollectCandidates()
{
    CDataPriorityQueue<CAutoIDInfo*, int, CAutoIDInfo*> queue(false);
    ForEachGroupSlot([&](const CAutoTimeSlot& slot) {
        const CAutoConflicts<CAutoIDInfo>* recordCosts = m_recordCosts.Get(slot, false);
        if (!recordCosts)
            return;
        for (const auto& [record, recordCost] : recordCosts->GetCosts()) {
            int cost = recordCost;
            if (GetCandidateCost(record, slot, cost))
                queue.Push(record, cost);
        }
        if (queue.GetCount() == 0)
            return;
        std::vector<CAutoIDInfo*>& candidates = *m_candidates.Get(slot, true);
        CAutoIDInfo* record = nullptr;
        int cost = 0;
        while (queue.Top(record, cost)) {
            candidates.push_back(record);
            queue.Remove(record);
        }
    });
}
