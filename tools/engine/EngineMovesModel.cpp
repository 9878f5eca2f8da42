/*
 * Builds an engine over the document's first week and gathers the activity records that have a
 * lesson group, from which random additions are then drawn. The week must be shown before the
 * engine is constructed, and the document is held in automatic mode only during the construction.
 * The records are borrowed from the engine, so they and the picks are valid only while the model
 * lives.
 */
#include "tools/engine/EngineMovesModel.h"

#include "document/VantorDoc.h"
#include "engine/AutoEngine.h"
#include "engine/AutoGroup.h"
#include "engine/AutoIDInfo.h"
#include "foundation/data/ObjKinds.h"
#include "model/Obj.h"
#include "tools/BenchSeconds.h"
#include "tools/engine/EngineDaysBench.h"

#include <random>
#include <unordered_set>

namespace bench {

BenchMovesModel::BenchMovesModel(CVantorDoc& document) : m_view(&document)
{
    ShowFirstWeek(document, m_view.m_browse.m_filter);
    // On refusal the engine stays null and the records empty; callers must test the engine before
    // they ask for picks.
    if (!document.SetAutomaticOwner(true, RECT{}))
        return;
    m_buildSeconds = SecondsOf([&] { m_pEngine = new CAutoEngine(&m_view); });
    document.SetAutomaticOwner(false, RECT{});
    m_contradictions = static_cast<int>(m_pEngine->m_messages.size());
    std::unordered_set<const CAutoGroup*> lessonGroups;
    for (const auto& [number, record] : m_pEngine->m_infos) {
        if (record->m_pObject && record->m_pObject->m_kind == kKindActivity && record->m_pLessonGroup) {
            m_records.push_back(record.get());
            // Several records can share one lesson group, so its weight is added only the first
            // time the group is met.
            if (lessonGroups.insert(record->m_pLessonGroup).second)
                m_loadedLessons += record->m_pLessonGroup->m_occupiedWeight;
        }
    }
    // Once more on its own: loading starts from empty groups, so it gives the same model and texts.
    m_loadSeconds = SecondsOf([&] { m_pEngine->LoadTimetable(false); });
    // The second loading appends its texts to the first's; cutting back to the earlier count keeps
    // one set.
    m_pEngine->m_messages.resize(static_cast<size_t>(m_contradictions));
}

BenchMovesModel::~BenchMovesModel()
{
    // Releasing waits without a time limit.
    if (m_pEngine)
        m_pEngine->Release(false, CUtilThreadSafeBase::kWaitInfinite);
}

std::vector<BenchAddition> BenchMovesModel::PickAdditions(uint32_t seed) const
{
    std::mt19937 random(seed);
    // Both bounds are inclusive, hence the less one; there must be at least one record and one
    // day. The same seed on the same model repeats the picks.
    std::uniform_int_distribution<size_t> record(0, m_records.size() - 1);
    std::uniform_int_distribution<int> day(0, m_pEngine->GetDayCount() - 1);
    std::vector<BenchAddition> picks(kPicks);
    for (BenchAddition& pick : picks) {
        pick.record = m_records[record(random)];
        pick.slot.m_day = day(random);
        pick.slot.m_timeScale = 0;
        // Drawn after the day, because days may differ in their number of lessons.
        pick.slot.m_lesson =
            std::uniform_int_distribution<int>(0, m_pEngine->GetDayLessonCount(0, pick.slot.m_day) - 1)(random);
    }
    return picks;
}

}  // namespace bench
