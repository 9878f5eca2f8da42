// Giving the lessons of a chain the resources their activities leave open: each lesson is asked for
// once over all its cells, so that a lesson of several periods gets the same objects in each.

#include "document/VantorDoc.h"

#include "foundation/data/DataObjChoices.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/threads/UtilProgressDelayed.h"
#include "model/ObjActivity.h"
#include "schedule/cells/SchedCell.h"

#include <unordered_set>

namespace {

constexpr UINT kPhraseAllocatingResources = 5900;

// Whether the lesson's cell is to be given objects of the kind: a lesson of a changes day that
// involves none, else one that has none chosen where its activity lets them be chosen (for every kind,
// only a choice list; for one kind asked, also an empty or open list).
bool NeedsResourceKind(const CSchedCell& cell, CObjActivity& activity, int kind, bool everyKind, bool changesDay)
{
    if (everyKind)
        return activity.IsChoiceList(kind) && !cell.HasChoice(kind);
    if (changesDay)
        return cell.HasNoObjects(kind);
    return activity.IsRefsOpen(kind) && !cell.HasChoice(kind);
}

bool HasEmptyChoiceRecord(const CSchedCell& cell, int kind)
{
    const CDataObjChoices* record = cell.GetChoicesRecord();
    const CDataObjs* list = record != nullptr ? record->Lookup(kind) : nullptr;
    return list != nullptr && list->IsEmpty();
}

}  // namespace

void CVantorDoc::AllocateResources(CSchedCellPtr& cells, int kind, bool skipEmptyChoices, CSchedCellPtr* changed,
                                   CSchedCellPtr* unallocated)
{
    HWND bar = nullptr;
    HWND text = nullptr;
    const bool hasWindows = GetProgressWindows(bar, text);
    CUtilProgressDelayed progress(hasWindows, bar, text);
    const CString title = CDataStringID(kPhraseAllocatingResources).GetText();
    const bool everyKind = kind < 0;
    const int firstKind = everyKind ? kKindTeacher : kind;
    const int lastKind = everyKind ? kKindLastResource : kind;
    const int total = cells.GetCount(true);

    std::unordered_set<const CSchedCell*> handled;
    int position = 0;
    for (const CSchedCell* cell = cells.GetFirst(); cell != nullptr; cell = cell->m_next, ++position) {
        progress.Step(total - position, title);
        CObjActivity* activity = cell->GetActivity();
        if (activity == nullptr || handled.contains(cell))
            continue;
        const bool changesDay = cell->m_time.m_obj.GetKind() == kKindChangesDay;
        // On a changes day a lesson may have moved to a change activity of its own: its cells are
        // known by their objects.
        const int sameLesson = changesDay ? CSchedCell::kByObjects : 0;
        CSchedCellPtr lesson(*cell, false);
        for (const CSchedCell* later = cell->m_next; later != nullptr; later = later->m_next) {
            if (later->m_time.m_obj.IsSame(cell->m_time.m_obj) && later->IsEqual(*cell, sameLesson)) {
                lesson.AddCell(*later);
                handled.insert(later);
            }
        }

        bool allocated = false;
        for (int each = firstKind; each <= lastKind; ++each) {
            if (!NeedsResourceKind(*cell, *activity, each, everyKind, changesDay))
                continue;
            if (skipEmptyChoices && HasEmptyChoiceRecord(*cell, each))
                continue;
            const CDataObjs objects = AllocateForCell(*lesson.GetFirst(), true, each);
            if (objects.IsEmpty())
                continue;
            ChangeChainObjects(lesson, each, objects, changed);
            allocated = true;
        }
        if (!allocated && unallocated != nullptr)
            unallocated->AddCells(lesson.GetFirst());
    }
}
