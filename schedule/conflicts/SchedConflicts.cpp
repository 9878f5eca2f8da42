/*
 * Collects what has to be rechecked and hands it to the pass that does the work. The marking
 * methods write objects, days and check flags into the open recalculation, m_current. The recheck
 * methods follow one pattern: BeginRecalcIfIdle opens a recalculation if none is open, marking
 * fills it, and FinishRecalc runs RecheckPending only for the caller that opened it. Nested calls
 * therefore just add to the outer caller's work. Generation stamps per term and a list of deferred
 * days record what is out of date. Locked methods call each other, so one thread must be able to
 * take the lock repeatedly.
 */
#include "schedule/conflicts/SchedConflicts.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/Obj.h"
#include "model/ObjGroup.h"
#include "model/Objs.h"
#include "model/SchedFilter.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/seams/ObjInstitution.h"
#include "schedule/SchedSchedules.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/seams/SchedPostToViews.h"

namespace {

inline constexpr UINT kCheckingConflictsPhrase = 5490;

}  // namespace

// The lock sits on the heap so that moving the handle passes it on without releasing it in
// between.
CSchedConflicts::CObjectConflictsHandle::CObjectConflictsHandle(CSchedConflicts& store, CSchedObjectConflicts* entry)
    : m_lock(std::make_unique<CUtilThreadSafeLock>(store)), m_entry(entry)
{
}

CSchedConflicts::CSchedConflicts(CSchedDocument& document, CSchedSchedules& schedules)
    : m_document(document), m_schedules(schedules)
{
}

CSchedConflicts::~CSchedConflicts()
{
    // m_current is a raw pointer with a counted reference, which no member destructor would give
    // back.
    Clear();
}

bool CSchedConflicts::IsKindOn(int kind) const
{
    // A kind without a switch phrase (0) cannot be turned off and counts as on.
    const UINT phrase = ConflictKindPhrase(kind);
    return phrase == 0 || m_document.GetConflictSwitch(phrase) != 0;
}

bool CSchedConflicts::IsCheckedObject(const CDataObj& obj) const
{
    // The null test has to come first, because m_pObj is dereferenced below.
    if (obj.IsNull() || (obj.GetKind() == kKindStudent && !m_checkStudents))
        return false;
    return obj.m_pObj->IsActive();
}

// Destroys the entries that handles point to, so the calling thread must not use an older handle
// afterwards. The generation and the term stamps stay as they are; RecalculateAll raises the
// generation itself.
void CSchedConflicts::Clear()
{
    CUtilThreadSafeLock lock(*this);
    m_objects.clear();
    if (m_current != nullptr) {
        m_current->Release();
        m_current = nullptr;
    }
    m_deferredDays.RemoveAll(true);
}

CSchedConflicts::CObjectConflictsHandle CSchedConflicts::GetObjectConflicts(const CDataObj& obj, bool create)
{
    CUtilThreadSafeLock lock(*this);
    // This runs even when an entry is already stored: without create, an object that has no
    // schedule data gives a null handle.
    if (obj.IsNull() || m_schedules.GetSchedObject(obj, create) == nullptr)
        return {};
    auto found = m_objects.find(obj.m_pObj);
    if (found == m_objects.end()) {
        if (!create)
            return {};
        found = m_objects.emplace(obj.m_pObj, std::make_unique<CSchedObjectConflicts>(obj.m_pObj->m_selfRef)).first;
    }
    // The handle takes its own lock before the local one is released, so no other thread can get
    // in between and clear the entry. The entry is held by unique_ptr, so its address survives
    // later insertions into the map.
    return {*this, found->second.get()};
}

// Returns a snapshot, so callers don't walk the institution's list while they work. It is empty
// without a current school or a collection of that kind.
std::vector<CObj*> CSchedConflicts::CollectionItems(int kind)
{
    std::vector<CObj*> items;
    CObjInstitution* school = GetCurrentSchool();
    if (CObjs* objs = school != nullptr ? school->GetObjs(kind) : nullptr; objs != nullptr) {
        for (POSITION position = objs->m_list.GetHeadPosition(); position != nullptr;)
            items.push_back(objs->m_list.GetNext(position));
    }
    return items;
}

void CSchedConflicts::BeginRecalc(const CString& title, bool mainPass)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current != nullptr)
        m_current->Release();
    m_current = new CSchedConflictsRecalcData();
    // The store's own reference, given back by Clear or by the next BeginRecalc.
    m_current->AddRef();
    m_current->m_title = title;
    m_current->m_mainPass = mainPass;
}

void CSchedConflicts::MarkObjectDays(const CDataObj& obj, const CDataObjs& days, bool allDays, int checkFlags,
                                     bool immediate)
{
    CUtilThreadSafeLock lock(*this);
    if (obj.IsNull())
        return;
    // Immediate mode ignores allDays and looks only at the listed days. CheckObjectDay calls back
    // with immediate false, which ends the recursion after one level. If a recalculation is
    // already open, that call only marks the day, and the check waits for the opener's pass.
    if (immediate) {
        for (int i = 0; i < days.GetCount(); ++i) {
            const CDataObj& day = *days.GetPtrAt(i);
            m_schedules.PrepareDay(obj, day);
            // The checks of periods are masked out, since a single day is checked here.
            if (m_schedules.IsDayUnchecked(obj, day))
                CheckObjectDay(obj, day, checkFlags & ~CONFLICT_CHECK_PERIODS);
        }
        return;
    }
    if (m_current == nullptr)
        return;
    // Repeated marks add up in one entry. It has a single flag set for all its listed days: Monday
    // marked with flag A and Tuesday with flag B leave both days under A|B.
    CSchedConflictsRecalcData::CObjectEntry& entry = *m_current->GetEntry(obj, true);
    if (allDays) {
        entry.m_allDaysFlags |= checkFlags;
    } else {
        entry.m_dayFlags |= checkFlags;
        entry.m_days.AddArray(days);
    }
    m_current->m_checkFlags |= checkFlags;
}

void CSchedConflicts::MarkObject(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags, bool immediate)
{
    CUtilThreadSafeLock lock(*this);
    if (m_current != nullptr || immediate)
        MarkObjectDays(obj, CDataObjs(day), allDays, checkFlags, immediate);
}

void CSchedConflicts::MarkGroupMembers(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags,
                                       bool immediate)
{
    CUtilThreadSafeLock lock(*this);
    // The cast gives null for an empty reference as well as for an object that is not a group, so
    // both end here.
    const auto* group = dynamic_cast<const CObjGroup*>(obj.m_pObj);
    if ((m_current == nullptr && !immediate) || group == nullptr)
        return;
    for (const CDataObjs* members : {&group->m_students, &group->m_teachers}) {
        for (int i = 0; i < members->GetCount(); ++i)
            MarkObject(*members->GetPtrAt(i), day, allDays, checkFlags, immediate);
    }
}

void CSchedConflicts::MarkLinkedObjects(const CDataObj& obj, const CDataObj& day, bool allDays, int checkFlags,
                                        bool immediate)
{
    CUtilThreadSafeLock lock(*this);
    if ((m_current == nullptr && !immediate) || obj.IsNull())
        return;
    const CDataObjs& ancestors = *obj.m_pObj->GetCachedLinks(false);
    for (int i = 0; i < ancestors.GetCount(); ++i)
        MarkObject(*ancestors.GetPtrAt(i), day, allDays, checkFlags, immediate);
}

void CSchedConflicts::MarkDescendants(const CDataObj& obj, const CDataObjs& days, bool allDays, int checkFlags,
                                      bool immediate)
{
    CUtilThreadSafeLock lock(*this);
    if ((m_current == nullptr && !immediate) || obj.IsNull())
        return;
    const CDataObjs& descendants = *obj.m_pObj->GetCachedDescendants(false);
    for (int i = 0; i < descendants.GetCount(); ++i)
        MarkObjectDays(*descendants.GetPtrAt(i), days, allDays, checkFlags, immediate);
}

void CSchedConflicts::RecalculateAll()
{
    CUtilThreadSafeLock lock(*this);
    Clear();
    m_schedules.InvalidateAll();
    // Makes the existing stamps stale without visiting them: a term stamped 3 at generation 3 no
    // longer matches once the generation is 4.
    ++m_generation;
    // This object only carries the notice and does not become m_current, so marking stays off
    // afterwards. The local reference keeps it alive while it is posted. Posting comes last, so
    // the store is already empty when the views hear of it.
    auto* recalc = new CSchedConflictsRecalcData();
    recalc->AddRef();
    recalc->m_reset = true;
    PostToViews(m_document.GetViewWindows(), kOpConflictsRecalculated, *recalc);
    recalc->Release();
}

bool CSchedConflicts::NeedsTermRecheck(const CDataObjs& terms, bool changesMode, bool allKinds, int kind)
{
    CUtilThreadSafeLock lock(*this);
    CDataObjsMap<CTermStamps>& stamps = m_termStamps[changesMode ? 1 : 0];
    for (int i = 0; i < terms.GetCount(); ++i) {
        // A term met for the first time gets stamps of 0, which are stale as soon as the
        // generation has moved past 0.
        const CTermStamps& term = *stamps.GetOrCreate(*terms.GetPtrAt(i));
        // A check of every kind also covers a single kind, but not the reverse. At generation 5
        // with m_all 4 and m_kinds[2] 5, kind 2 is up to date while allKinds still needs a
        // recheck. A kind outside 0 to 7, such as -1, asks for nothing.
        if (allKinds) {
            if (term.m_all != m_generation)
                return true;
        } else if (kind >= 0 && kind < static_cast<int>(term.m_kinds.size())
                   && term.m_kinds[static_cast<std::size_t>(kind)] != m_generation && term.m_all != m_generation) {
            return true;
        }
    }
    return false;
}

// Needs an open recalculation: without one the marks are dropped, yet the terms are still stamped
// as current. RecheckTerms sees to that.
void CSchedConflicts::MarkTermRecheck(const CDataObjs& terms, bool changesMode, bool allKinds, int kind, int checkFlags)
{
    CUtilThreadSafeLock lock(*this);
    CSchedFilter filter;
    filter.m_terms = terms;
    CDataObjs days;
    filter.ExpandDays(changesMode, nullptr, days, nullptr, false, nullptr);
    // When the terms yield no days of daily changes, every such day of the institution is taken
    // instead.
    if (changesMode && days.GetCount() == 0) {
        for (CObj* day : CollectionItems(kKindChangesDay))
            days.Add(day->m_selfRef);
    }
    const auto asked = [allKinds, kind](int objectKind) { return allKinds || objectKind == kind; };
    // Totals don't depend on days, so objects without a schedule must be reached too. They come
    // from the collections of the kinds from kKindTeacher to kKindSet rather than from the
    // schedule data.
    if ((checkFlags & CONFLICT_CHECK_TOTALS) != 0) {
        for (int objectKind = kKindTeacher; objectKind <= kKindSet; ++objectKind) {
            if (!asked(objectKind))
                continue;
            for (CObj* obj : CollectionItems(objectKind))
                MarkObjectDays(obj->m_selfRef, days, false, checkFlags, false);
        }
    } else {
        // Other checks need cells, so only objects that have a schedule are marked. Marking is not
        // immediate here, so no check runs during the walk.
        CSchedSchedules::CWalk walk(m_schedules);
        CObj* obj = nullptr;
        CSchedObject* data = nullptr;
        while (walk.Next(obj, data)) {
            if (data->GetSchedule() != nullptr && asked(obj->m_kind))
                MarkObjectDays(obj->m_selfRef, days, false, checkFlags, false);
        }
    }
    CDataObjsMap<CTermStamps>& stamps = m_termStamps[changesMode ? 1 : 0];
    for (int i = 0; i < terms.GetCount(); ++i) {
        CTermStamps& term = *stamps.GetOrCreate(*terms.GetPtrAt(i));
        // The single kinds' stamps can stay old, because NeedsTermRecheck accepts a current m_all
        // in their place.
        if (allKinds)
            term.m_all = m_generation;
        else if (kind >= 0 && kind < static_cast<int>(term.m_kinds.size()))
            term.m_kinds[static_cast<std::size_t>(kind)] = m_generation;
    }
}

// Takes no lock itself; its callers hold it. They must pass the result on to FinishRecalc, or an
// opened recalculation would stay pending.
bool CSchedConflicts::BeginRecalcIfIdle(const CString& parts)
{
    if (m_current != nullptr)
        return false;
    BeginRecalc(GetDataPhrase(kCheckingConflictsPhrase) + parts, false);
    return true;
}

void CSchedConflicts::FinishRecalc(bool runPending, bool showMessage)
{
    // Kinds of 0 suppress the message. The answer to the message is not used.
    if (runPending)
        RecheckPending(showMessage ? CONFLICT_ALL_KINDS : 0, RECT{}, true, nullptr);
}

void CSchedConflicts::RecheckTerms(const CDataObjs& terms, bool changesMode, bool allKinds, int kind, int checkFlags,
                                   bool showMessage)
{
    CUtilThreadSafeLock lock(*this);
    const bool opened = BeginRecalcIfIdle(L" - " + terms.FormatWith(kPropShortOrName, -1, L", ", kPropName, false, 0));
    MarkTermRecheck(terms, changesMode, allKinds, kind, checkFlags);
    FinishRecalc(opened, showMessage);
}

bool CSchedConflicts::HasUncheckedDays(const CDataObjs& objects, const CDataObjs& days)
{
    CUtilThreadSafeLock lock(*this);
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CDataObj& obj = *objects.GetPtrAt(i);
        for (int j = 0; j < days.GetCount(); ++j) {
            if (m_schedules.IsDayUnchecked(obj, *days.GetPtrAt(j)))
                return true;
        }
        // A day that was put off counts as unchecked even if the schedules don't report it so.
        if (const CDataObjs* deferred = m_deferredDays.Lookup(obj); deferred != nullptr) {
            for (int j = 0; j < days.GetCount(); ++j) {
                if (deferred->Lookup(*days.GetPtrAt(j)) != nullptr)
                    return true;
            }
        }
    }
    return false;
}

void CSchedConflicts::RecheckObjectsOnDays(const CDataObjs& objects, const CDataObjs& days, int checkFlags,
                                           bool showMessage)
{
    CUtilThreadSafeLock lock(*this);
    const bool opened = BeginRecalcIfIdle(L" - " + objects.GetTextFor(kPropShortOrName) + L" - "
                                          + days.GetTextFor(kPropShortOrName));
    // Objects and their descendants go into the same recalculation, so one pass covers them all.
    for (int i = 0; i < objects.GetCount(); ++i) {
        MarkObjectDays(*objects.GetPtrAt(i), days, false, checkFlags, false);
        MarkDescendants(*objects.GetPtrAt(i), days, false, checkFlags, false);
    }
    FinishRecalc(opened, showMessage);
}

bool CSchedConflicts::HasDeferredDays()
{
    CUtilThreadSafeLock lock(*this);
    return m_deferredDays.GetCount() > 0;
}

CDataObjs CSchedConflicts::GetDeferredDays(const CDataObj& obj)
{
    CUtilThreadSafeLock lock(*this);
    const CDataObjs* deferred = m_deferredDays.Lookup(obj);
    // A copy, because the pointer into the map is only good while the lock is held.
    return deferred != nullptr ? *deferred : CDataObjs();
}

// Needs an open recalculation, as the marks would otherwise be lost while allKinds still empties
// the list. With a single kind the entries stay in the list.
void CSchedConflicts::MarkDeferred(bool allKinds, int kind, int checkFlags)
{
    CUtilThreadSafeLock lock(*this);
    for (int i = 0; i < m_deferredDays.GetCount(); ++i) {
        // The entry is itself the object reference, and its m_value holds the days put off.
        const auto& entry = *m_deferredDays.GetPtrAt(i);
        if (allKinds || entry.GetKind() == kind)
            MarkObjectDays(entry, entry.m_value, false, checkFlags, false);
    }
    if (allKinds)
        m_deferredDays.RemoveAll(true);
}

void CSchedConflicts::RecheckDeferred(bool allKinds, int kind, int checkFlags, bool showMessage)
{
    CUtilThreadSafeLock lock(*this);
    const bool opened = BeginRecalcIfIdle(CString());
    MarkDeferred(allKinds, kind, checkFlags);
    FinishRecalc(opened, showMessage);
}

void CSchedConflicts::CheckObjectDay(const CDataObj& obj, const CDataObj& day, int checkFlags)
{
    CUtilThreadSafeLock lock(*this);
    const bool opened = BeginRecalcIfIdle(L" - " + obj.GetTextFor(kPropShortOrName) + L" - "
                                          + day.GetTextFor(kPropShortOrName));
    // Immediate must be false here: MarkObjectDays calls this method in immediate mode, and the
    // two would call each other again.
    MarkObjectDays(obj, CDataObjs(day), false, checkFlags, false);
    FinishRecalc(opened, false);
}
