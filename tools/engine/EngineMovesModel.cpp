#include "tools/engine/EngineMovesModel.h"

#include "document/VantorDoc.h"
#include "engine/AutoCellsDelAdd.h"
#include "engine/AutoEngine.h"
#include "engine/AutoExCollections.h"
#include "engine/AutoIDInfo.h"
#include "engine/AutoMove.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineDaysBench.h"

#include <algorithm>
#include <map>
#include <random>
#include <string>

namespace bench {

BenchMovesModel::BenchMovesModel(CVantorDoc& document, const BenchSchool& school) : m_view(&document)
{
    ShowFirstWeek(document, m_view.m_browse.m_filter);
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    m_buildSeconds = SecondsOf([&] { m_pEngine = new CAutoEngine(&m_view); });
    document.SetAutomaticOwner(false, RECT{});
    std::map<CString, std::vector<CAutoIDInfo*>> byId;
    for (const auto& [number, record] : m_pEngine->m_infos) {
        if (record->m_pObject && record->m_pObject->m_kind == kKindActivity && record->m_pLessonGroup) {
            byId[record->m_pObject->m_strId].push_back(record.get());
            m_records.push_back(record.get());
        }
    }
    auto* loading = new CAutoMove(m_pEngine);
    loading->AddRef();
    m_loadSeconds = SecondsOf([&] {
        for (size_t a = 0; a < school.m_activities.size(); a += 2) {
            const CString id = CString(L"A") + std::to_wstring(a + 1).c_str();
            for (const BenchSchool::Lesson& lesson : school.m_activities[a].lessons)
                LoadLesson(*loading, byId[id], lesson);
        }
        m_pEngine->ApplyMove(loading);
    });
    m_loadedSlots = static_cast<int>(loading->GetSlots().size());
    m_removed = loading->m_removedCount;
    loading->Release();
}

BenchMovesModel::~BenchMovesModel()
{
    if (m_pEngine)
        m_pEngine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

std::vector<BenchAddition> BenchMovesModel::PickAdditions(uint32_t seed) const
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<size_t> record(0, m_records.size() - 1);
    std::uniform_int_distribution<int> day(0, m_pEngine->GetDayCount() - 1);
    std::vector<BenchAddition> picks(kPicks);
    for (BenchAddition& pick : picks) {
        pick.record = m_records[record(random)];
        pick.slot.m_day = day(random);
        pick.slot.m_timeScale = 0;
        pick.slot.m_lesson =
            std::uniform_int_distribution<int>(0, m_pEngine->GetDayLessonCount(0, pick.slot.m_day) - 1)(random);
    }
    return picks;
}

void BenchMovesModel::LoadLesson(CAutoCellsDelAdd& loading, const std::vector<CAutoIDInfo*>& records,
                                 const BenchSchool::Lesson& lesson)
{
    if (records.empty())
        return;
    const auto fits = std::find_if(records.begin(), records.end(),
                                   [&](const CAutoIDInfo* record) { return record->m_length == lesson.length; });
    CAutoIDInfo* record = fits != records.end() ? *fits : records.front();
    const int blocks = fits != records.end() ? 1 : lesson.length;
    for (int b = 0; b < blocks; ++b) {
        const CAutoTimeSlot slot(lesson.period + b, lesson.day, 0);
        int result = fits != records.end() ? loading.AddLessonBlock(record, slot, CAutoCellNotes())
                                           : loading.AddLesson(record, slot, CAutoCellNotes());
        for (int i = 0; i < record->m_exCollections.GetCount(); ++i) {
            const CAutoExObjects& objects = record->m_exCollections.GetAt(i).m_objects;
            for (const auto& [object, notes] : objects.GetObjects()) {
                if (objects.m_chooseOne == 0)
                    result |= fits != records.end() ? loading.AddExclusiveUseBlock(record, slot, object, notes)
                                                    : loading.AddExclusiveUse(record, slot, object, notes);
            }
        }
        m_loadStops += CAutoCellsDelAdd::IsStop(result) ? 1 : 0;
        m_loadedLessons += fits != records.end() ? lesson.length : 1;
    }
}

}  // namespace bench
