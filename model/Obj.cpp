/*
 * Gives the model's objects their common behaviour: properties, parent and child links, ordering,
 * quantities, XML and tree nodes. A property change goes through SetPropertyValue, which records
 * undo, stores the value and ends in OnPropertyChanged, from where parents, tree nodes and the
 * collection are told. SetParents keeps both ends of a link in step and drops the cached ancestor
 * and descendant lists, which GetCachedClosure rebuilds on demand. The quantity methods build on
 * one another: maximum and planned amounts are summed over terms, scheduled cells are measured
 * against them, and the unscheduled rest is what remains.
 */
#include "model/Obj.h"

#include "foundation/color/DistinctColors.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/text/LeadingNumber.h"
#include "foundation/text/UtilString.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/xml/DataXmlAttributeFinder.h"
#include "model/ObjActivity.h"
#include "model/ObjCell.h"
#include "model/ObjDay.h"
#include "model/ObjDayLessons.h"
#include "model/ObjEquipment.h"
#include "model/ObjGroup.h"
#include "model/ObjHoliday.h"
#include "model/ObjLesson.h"
#include "model/ObjMonth.h"
#include "model/ObjObjectLessons.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfo.h"
#include "model/ObjRoom.h"
#include "model/ObjSemester.h"
#include "model/ObjSet.h"
#include "model/ObjStudent.h"
#include "model/ObjSubject.h"
#include "model/ObjTeacher.h"
#include "model/ObjWeek.h"
#include "model/Objs.h"
#include "model/dates/TimeOfDayText.h"
#include "model/quantities/QuantityText.h"
#include "model/seams/ObjInstitution.h"
#include "model/seams/ObjScheduleModel.h"
#include "model/seams/ObjUndoJournal.h"
#include "model/seams/SchedObjectStats.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// IsLarge answers yes only above this number: 2500 activities are not yet large, 2501 are.
constexpr int kLargeActivities = 2500;
// Past so many cells the walk over the descendants stops: the activities counted so far decide.
constexpr int kLargeWalkCells = 150000;

// CObjs::m_nQtySum.
constexpr int kSumPerWeek = 0;
constexpr int kSumPerDay = 1;
constexpr int kSumPerTerm = 2;

// These negative codes are returned in the place of a percentage, so a caller has to test for them
// before it shows or compares the number. They stand for no maximum, more scheduled than the base,
// nothing to measure, and cells scheduled although the planned quantity has a negative m_extra.
constexpr int kPercentNoMaximum = -1;
constexpr int kPercentOver = -3;
constexpr int kPercentNothing = -6;
constexpr int kPercentNotForScheduling = -7;
// The parts that m_countFraction divides one counted unit into: a count of 2 with a fraction of
// 360 is 2 * 1440 + 360 = 3240 parts.
constexpr int kWholeUnit = 1440;

// The kinds whose objects collections own and delete.
constexpr std::array kOwnedKinds = {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 21, 22, 23, 24, 25, 30};

CUtilThreadSafeCriticalSection& AncestorsLock()
{
    // One lock serves the ancestor lists of all objects; it is held only while a finished list is
    // published, not while the links are walked.
    static CUtilThreadSafeCriticalSection lock;
    return lock;
}

CUtilThreadSafeCriticalSection& DescendantsLock()
{
    static CUtilThreadSafeCriticalSection lock;
    return lock;
}

// The key of the per-term maps' empty entry: an address that is no object, so that the empty
// reference (no term) can have an entry of its own. Never followed.
CObj* NoTermKey()
{
    static char key;
    return reinterpret_cast<CObj*>(&key);
}

// Visits every object reached from start through next (parents or children), breadth first and each
// once, in the order met; visit answers false to stop. Start itself is met only through a cycle.
template <class Visit>
void WalkLinks(CObj& start, CDataObjs* (CObj::*next)(), Visit&& visit)
{
    // The queue is also the record of the order: it only grows, and the index runs behind its end.
    // The set keeps an object that is reachable by several ways from being queued twice, which
    // also ends the walk when the links form a cycle.
    std::vector<CDataObj> queue;
    std::unordered_set<const CObj*> met;
    const auto follow = [&](CObj& from) {
        const CDataObjs& links = *(from.*next)();
        for (int i = 0; i < links.GetCount(); ++i) {
            const CDataObj& ref = *links.GetPtrAt(i);
            if (ref.IsSet() && met.insert(ref.m_pObj).second)
                queue.push_back(ref);
        }
    };
    follow(start);
    for (std::size_t i = 0; i < queue.size(); ++i) {
        // A copy, because following the links below appends to the queue and may move its elements
        // in memory.
        const CDataObj ref = queue[i];
        if (!visit(ref))
            return;
        follow(*ref.m_pObj);
    }
}

CDataObjs CollectClosure(CObj& start, CDataObjs* (CObj::*next)())
{
    CDataObjs closure;
    WalkLinks(start, next, [&closure](const CDataObj& ref) {
        // The walk hands out each object once, so no search for duplicates is needed here.
        closure.AddUnchecked(ref);
        return true;
    });
    return closure;
}

// Order counts: A, B and B, A are different sequences. GetCachedClosure uses this to leave an
// unchanged list in place.
bool SameSequence(const CDataObjs& a, const CDataObjs& b)
{
    if (a.GetCount() != b.GetCount())
        return false;
    for (int i = 0; i < a.GetCount(); ++i) {
        if (!a.GetPtrAt(i)->IsSame(*b.GetPtrAt(i)))
            return false;
    }
    return true;
}

// Takes the object's element out of the list, whatever its quantity.
void RemoveObj(CDataObjs& list, const CObj& obj)
{
    list.RemoveAt(list.Find(obj.m_selfRef), false);
}

// Marks an object whose call of one operation is running on this thread, so that the same call
// reached again through links damaged into a cycle ends there instead of recursing for ever.
template <class Operation>
class RunningCall {
public:
    // The Operation type gives each operation a list of its own, so an object busy in one
    // operation can still be entered for another. Membership is tested before the object is added;
    // a nested guard for the same object therefore finds it and is not first.
    explicit RunningCall(const CObj* obj) : m_first(std::ranges::find(Running(), obj) == Running().end())
    {
        if (m_first)
            Running().push_back(obj);
    }
    ~RunningCall()
    {
        // Only the guard that added an entry removes it. Taking the last one is right because
        // guards are scoped variables and end in the reverse order of their creation.
        if (m_first)
            Running().pop_back();
    }
    RunningCall(const RunningCall&) = delete;
    RunningCall& operator=(const RunningCall&) = delete;

    bool IsFirst() const { return m_first; }

private:
    static std::vector<const CObj*>& Running()
    {
        // One list for each thread: two threads may run the same operation on the same object
        // without stopping each other.
        thread_local std::vector<const CObj*> running;
        return running;
    }

    bool m_first;
};

template <class Visit>
void ForEachLive(const CDataObjs& list, Visit&& visit)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (!list.GetPtrAt(i)->IsDeleted())
            visit(*list.GetPtrAt(i));
    }
}

// In right-to-left layout a minus reads at the end of a number.
void PlaceMinusForLayout(CString& text)
{
    // With right-to-left layout "-3" becomes "3-"; a text without a leading minus is left as it
    // is.
    if (g_bRightToLeft && text.Left(1) == L"-")
        text = text.Mid(1) + L"-";
}

// The scheduled share of the base, truncated, but at least 101 when it exceeds the base and at least 1
// when there is any; above 100 means over.
int SharePercent(std::int64_t scheduled, std::int64_t base)
{
    // Worked in 64 bits, since counts arrive as 1440ths and are multiplied by 100: in 32 bits
    // about 14,900 units would overflow. The base must not be zero. Scheduling 201 of 200
    // truncates to 100, is lifted to 101 and so reported as over; 1 of 200 truncates to 0 and is
    // lifted to 1.
    std::int64_t percent = scheduled * 100 / base;
    if (scheduled > base)
        percent = std::max<std::int64_t>(percent, 101);
    else if (scheduled > 0)
        percent = std::max<std::int64_t>(percent, 1);
    return percent > 100 ? kPercentOver : static_cast<int>(percent);
}

// The cells scheduled as a percentage of the base, or what stands for there being no base.
int ScheduledPercent(const CObjQuantity& cells, const CObjQuantity& planned, const CObjQuantity& base,
                     bool schoolType)
{
    if (planned.m_extra < 0)
        return cells.IsZero() ? kPercentNothing : kPercentNotForScheduling;
    // A base without a count is measured in minutes, one with a count in parts of units. The two
    // are not mixed: cells that have no count give 0 percent of a counted base.
    if (base.HasNoCount()) {
        if (base.m_minutes < 1) {
            if (cells.IsZero())
                return kPercentNothing;
            // Something is scheduled though there is nothing to hold it against: over for the
            // school type, otherwise complete.
            return schoolType ? kPercentOver : 100;
        }
        return SharePercent(cells.m_minutes, base.m_minutes);
    }
    if (cells.HasNoCount())
        return 0;
    // Brings count and fraction to one scale. With a base of 2 units and cells of 1 unit and 720
    // parts, 2160 of 2880 parts give 75 percent.
    const auto parts = [](const CObjQuantity& q) {
        return static_cast<std::int64_t>(q.m_count) * kWholeUnit + q.m_countFraction;
    };
    return SharePercent(parts(cells), parts(base));
}

// A tree that shows objects of a kind: tree index 0 of a collection is its own tree, n its n-th
// further tree, as the collection enters them in its list of trees after its own.
struct KindTree {
    int collectionKind;
    int treeIndex;
};

// The pairs name every place where InsertInTrees puts an object. Kind 5, for example, appears in
// its own tree, in the second and third further trees of collection 4 and in the second further
// tree of collection 0. A kind that is not listed gets an empty list and no nodes.
std::vector<KindTree> TreesOfKind(int kind)
{
    switch (kind) {
    case 0:
        return {{0, 0}, {0, 1}, {0, 2}};
    case 1:
        return {{1, 0}, {4, 1}, {0, 1}};
    case 2:
    case 3:
    case 6:  // the activity's own collection: the activities or the daily changes' activities
    case 11:
    case 12:
    case 13:
        return {{kind, 0}};
    case 4:
        return {{4, 0}, {4, 1}, {4, 2}, {4, 3}};
    case 5:
        return {{5, 0}, {4, 2}, {4, 3}, {0, 2}};
    case 7:
        return {{6, 0}, {7, 0}};
    case 9:
        return {{11, 0}, {9, 0}};
    case 10:
        return {{12, 0}, {10, 0}};
    case 14:
        return {{13, 0}, {14, 0}};
    case 15:
        return {{13, 0}, {14, 0}, {15, 0}};
    case 22:
        return {{11, 0}, {9, 0}, {22, 0}};
    case 25:
        return {{11, 0}, {25, 0}};
    default:
        return {};
    }
}

CDataTree* TreeOf(const CDataTreeNode* node)
{
    // The cast is unchecked: nodes given to this function must belong to a CDataTree.
    return static_cast<CDataTree*>(node->GetTree());
}

void UpdateNode(CDataTree* tree, CDataTreeNode* node)
{
    if (CDataTreeOwner* owner = tree->GetOwner())
        owner->UpdateItem(tree, node);
}

// A node of a tree, or null for a position marker.
CDataTreeNode* AsNode(HTREEITEM position)
{
    // The TVI_ constants are markers in the place of a handle, not addresses of nodes, so they
    // have to be sorted out before the cast; following one would read invalid memory.
    if (position == nullptr || position == TVI_ROOT || position == TVI_FIRST || position == TVI_LAST)
        return nullptr;
    return static_cast<CDataTreeNode*>(position);
}

// The nearest sibling of the node in the direction whose object is not deleted.
CDataObj LiveSibling(const CDataTreeNode* node, CDataTreeNode* (CDataTreeNode::*next)() const)
{
    // The member function passed in sets the direction. The search starts beside the node, never
    // with the node itself, and also steps over items that carry no object.
    for (const CDataTreeNode* sibling = (node->*next)(); sibling != nullptr; sibling = (sibling->*next)()) {
        CObj* obj = sibling->GetItem().GetItemObject();
        if (obj != nullptr && !obj->IsDeleted())
            return obj->m_selfRef;
    }
    return CDataObj();
}

// Tags for RunningCall. They need no definition, since they serve only to tell its instantiations,
// and with them the lists of running calls, apart.
struct InvalidatingDescendants;
struct NotifyingAncestors;
struct RelatingToList;

}  // namespace

CObj::CObj(int kind) : m_kind(kind), m_selfRef(this)
{
    // Gives each map its entry for the empty reference before any quantity is added, so that
    // amounts planned without a term have a place beside those of real terms.
    for (CDataObjsMap<CObjQuantity>& quantities : m_termQuantities)
        quantities.SetEmptyValue(CDataObjMap<CObjQuantity>(CDataObj(NoTermKey()), CObjQuantity()));
}

// The kinds made here are the same as those in kOwnedKinds. A new kind belongs in both: missing
// here it cannot be created, missing there DeleteObj hands it back undeleted. An unknown kind
// gives null, which the caller must expect.
std::unique_ptr<CObj> CObj::CreateObj(int kind)
{
    switch (kind) {
    case 0:
        return std::make_unique<CObjTeacher>();
    case 1:
        return std::make_unique<CObjGroup>();
    case 2:
        return std::make_unique<CObjRoom>();
    case 3:
        return std::make_unique<CObjEquipment>();
    case 4:
        return std::make_unique<CObjStudent>();
    case 5:
        return std::make_unique<CObjSubject>();
    case 6:
        return std::make_unique<CObjActivity>(CDataObj());
    case 7:
        return std::make_unique<CObjSet>();
    case 9:
        return std::make_unique<CObjPlannedWeek>(CDataObj());
    case 10:
        return std::make_unique<CObjChangesWeek>();
    case 11:
        return std::make_unique<CObjPlannedDay>(CDataObj());
    case 12:
        return std::make_unique<CObjChangesDay>(CDataObj());
    case 13:
        return std::make_unique<CObjLesson>(CDataObj());
    case 14:
        return std::make_unique<CObjDayLessons>(CDataObj());
    case 15:
        return std::make_unique<CObjObjectLessons>();
    case 21:
        return std::make_unique<CObjPropertyInfo>(0, -1, CString(), CDataStringID(), CString(), -1, 0, nullptr,
                                                  CString(), false);
    case 22:
        return std::make_unique<CObjSemester>();
    case 23:
        return std::make_unique<CObjMonth>();
    case 24:
        return std::make_unique<CObjYear>();
    case 25:
        return std::make_unique<CObjHoliday>();
    case 30:
        return std::make_unique<CObjCell>();
    default:
        return nullptr;
    }
}

// Returns what the caller's pointer should hold afterwards: null once the object is deleted, or
// the same pointer when its kind is not owned by collections and it was left alive.
CObj* CObj::DeleteObj(CObj* obj)
{
    if (obj == nullptr || std::ranges::find(kOwnedKinds, obj->m_kind) == kOwnedKinds.end())
        return obj;
    delete obj;
    return nullptr;
}

bool CObj::IsOutsideDepartment(const CString& department)
{
    return CheckOutsideDepartment(department);
}

bool CObj::CheckOutsideDepartment(const CString& department)
{
    const CObjInstitution* school = GetInstitution();
    // An object without departments belongs to all of them and is never outside.
    if (m_departments.IsEmpty() || school == nullptr)
        return false;
    // Two tests apply one after the other. With a filter of A and B, an object of department A
    // passes the first, but is still outside when B is the department asked for. An empty argument
    // falls back on the institution's current department; if that is empty too, only the filter
    // decides.
    const CDataObjStrs& filter = school->GetDepartmentFilter();
    if (!filter.IsEmpty() && !m_departments.Intersects(filter))
        return true;
    const CString& asked = department.IsEmpty() ? school->GetCurrentDepartment() : department;
    return !asked.IsEmpty() && m_departments.Find(CDataObjStr(asked)) < 0;
}

const CString& CObj::GetShortNameRef()
{
    return m_strShortName;
}

CString CObj::GetName()
{
    return m_strName;
}

bool CObj::HasContent()
{
    return true;
}

// Counting is costly, so the answer is kept and a caller that needs a fresh one passes recompute.
// The relaxed atomic is enough: threads that meet an unknown state at once each do the count and
// store their result, and no other data depends on the flag.
bool CObj::IsLarge(bool recompute)
{
    if (m_largeState.load(std::memory_order_relaxed) == kLargeUnknown || recompute) {
        CObjScheduleModel& schedules = GetScheduleModel();
        int activities = m_activities.GetCount();
        int cells = schedules.CountScheduleCells(*this);
        const CDataObjs& descendants = *GetCachedDescendants(false);
        // Either limit ends the walk, as more activities could not change a yes. The counts are
        // plain sums, so an activity shared by two descendants counts once for each.
        for (int i = 0; i < descendants.GetCount() && activities <= kLargeActivities && cells <= kLargeWalkCells; ++i) {
            CObj& descendant = *descendants.GetPtrAt(i)->m_pObj;
            activities += descendant.m_activities.GetCount();
            cells += schedules.CountScheduleCells(descendant);
        }
        m_largeState.store(activities > kLargeActivities ? kLargeYes : kLargeNo, std::memory_order_relaxed);
    }
    return m_largeState.load(std::memory_order_relaxed) == kLargeYes;
}

bool CObj::AcceptsReference(const CDataObj&)
{
    return true;
}

bool CObj::IsPersistent()
{
    return true;
}

bool CObj::IsPerson()
{
    return false;
}

bool CObj::HasColor()
{
    // Three different values mean that no colour is set, 0 among them.
    return m_color != 0 && m_color != -1 && m_color != kNoColor;
}

CString CObj::GetEmail()
{
    return CString();
}

CString CObj::GetPhone()
{
    return CString();
}

CString CObj::GetTelegramChannel()
{
    return CString();
}

// Hands out the member itself, untyped: the caller has to know from the property id whether it is
// a bool, a text or a list. Writing through the pointer skips the undo record and the
// notifications of SetPropertyValue. Null means that the property has no member here.
void* CObj::GetMemberPtr(int propId)
{
    switch (propId) {
    case kPropDeleted:
        return &m_deleted;
    case kPropColor:
        return &m_color;
    case kPropParents:
        return GetParents();
    case kPropChildren:
        return GetChildren();
    case kPropActivities:
        return &m_activities;
    case kPropCheckConflicts:
        return &m_checkConflicts;
    case kPropName:
        return &m_strName;
    case kPropShortName:
        return &m_strShortName;
    case kPropId:
        return &m_strId;
    case kPropNote:
        return &m_strNote;
    case kPropMaxPlannedQty:
        return &m_strMaxPlannedQty;
    default:
        return nullptr;
    }
}

void CObj::GetProperty(CObjProperty& out, int propId)
{
    out = m_extraProps.Get(propId);
}

void CObj::SetProperty(const CObjProperty& value)
{
    m_extraProps.Set(value);
}

// Draws on three sources: departments are turned into text, ids below kPropFirstExtra wrap the
// pointer to the member, and the rest come from the extra properties. A wrapped member is lent,
// not copied, so the result must not outlive the object or be kept across a change of it.
CObjProperty& CObj::GetPropertyValue(CObjProperty& out, int propId)
{
    if (propId == kPropDepartments)
        out = CObjProperty(propId, CObjPropertyValue(m_departments.Format(g_DefaultTextFormat)));
    else if (propId < kPropFirstExtra)
        out = CObjProperty(propId, GetMemberPtr(propId));
    else
        GetProperty(out, propId);
    return out;
}

void CObj::GetPropertyText(CString& out, int propId)
{
    CObjProperty value;
    out = GetPropertyValue(value, propId).FormatWith(m_pObjs, kPropName, nullptr, CObjTextFormat::kShowQuantities, 0);
}

// The order matters: compare, detach the value, record undo, store, notify. A value equal to the
// current one ends the call at once, without undo or refresh, so a caller that edits a member in
// place and then passes it in would see nothing happen.
void CObj::SetPropertyValue(CObjProperty value)
{
    const int propId = value.GetPropertyId();
    CObjProperty current;
    if (GetPropertyValue(current, propId).IsEqual(value))
        return;
    // The activities are the activities' to change; the rest below 298 needs a member to hold it.
    const bool stored = propId >= kPropFirstExtra || propId == kPropDepartments
        || (propId != kPropActivities && GetMemberPtr(propId) != nullptr);
    if (!stored)
        return;
    // The value may be lent by this object; the changes below must not reach it.
    value.MakeOwned();
    // Recorded before anything is stored, while the object still has its old value. An object that
    // is in no collection leaves no undo record.
    if (m_pObjs != nullptr) {
        if (CObjUndoJournal* undo = GetCurrentUndo())
            undo->RecordObject(*this, propId);
    }

    CObjInstitution* school = GetInstitution();
    switch (propId) {
    case kPropName:
    case kPropShortName:
        // The object leaves the index while its old name is still in place and returns under the
        // new one. A deleted object stays out until the deleted property is cleared.
        if (school != nullptr)
            school->RemoveFromNameIndex(*this);
        value.MoveValueTo(propId == kPropName ? &m_strName : &m_strShortName);
        if (school != nullptr && !IsDeleted())
            school->AddToNameIndex(*this);
        break;
    case kPropId: {
        CString id;
        value.MoveValueTo(&id);
        // Within an institution the id is handed to the institution instead of being written here;
        // only an object without one sets its own member directly.
        if (school != nullptr)
            school->SetObjectId(*this, id);
        else
            m_strId = id;
        break;
    }
    case kPropDeleted: {
        bool deleted = false;
        value.CopyValueTo(&deleted);
        if (deleted == m_deleted)
            break;
        m_deleted = deleted;
        if (school != nullptr) {
            if (deleted)
                school->RemoveFromNameIndex(*this);
            else
                school->AddToNameIndex(*this);
        }
        // Nodes of a deleted object are hidden, not removed, so that restoring the object shows
        // them again in the same places.
        for (int i = 0; i < m_treeNodes.GetCount(); ++i) {
            CDataTreeNode* node = m_treeNodes.GetAt(i);
            node->GetTree()->SetHidden(node, deleted);
        }
        break;
    }
    case kPropParents:
        // Asks for the tree nodes to be moved as well, unlike AddParent and AddParents.
        SetParents(value.GetRefs(), true);
        break;
    case kPropChildren:
        SetChildren(value.GetRefs());
        break;
    case kPropMaxPlannedQty:
        value.MoveValueTo(&m_strMaxPlannedQty);
        // An empty text is no maximum, not a maximum of 0.
        if (!m_strMaxPlannedQty.IsEmpty())
            ParseLengthText(m_strMaxPlannedQty, ArePeriodsAllowed(school), false, nullptr, false, nullptr);
        break;
    case kPropDepartments:
        m_departments.FromText(value.Format(g_DefaultTextFormat), 0, 0, false, false);
        break;
    default:
        if (propId >= kPropFirstExtra)
            SetProperty(value);
        else
            value.MoveValueTo(GetMemberPtr(propId));
        break;
    }
    OnPropertyChanged(propId);
}

void CObj::OnPropertyChanged(int propId)
{
    // Only a deletion passes to the children. Clearing the property again does not bring them back
    // from here.
    if (propId == kPropDeleted && IsDeleted())
        DeleteOrphanedChildren();
    ++m_changeCount;
    const int type = GetPropertyValueType(propId);
    if (type == PROP_TYPE_OBJS || type == PROP_TYPE_OBJS_MAP || type == PROP_TYPE_ENUMS) {
        // Sorts the object's own list in place: the temporary property only wraps the member's
        // address. A property without a member is skipped.
        if (void* member = GetMemberPtr(propId))
            CObjProperty(propId, member).SortValues(true);
    }
    // Direct parents are told with true; from there the news travels upwards with false.
    const CDataObjs& parents = *GetParents();
    for (int i = 0; i < parents.GetCount(); ++i)
        parents.GetPtrAt(i)->m_pObj->OnDescendantChanged(this, true, propId);
    if (m_pObjs != nullptr) {
        // While a school is read, rows already made wait for the end of the part instead of following
        // each change.
        if (m_pObjs->m_bSchoolReading && (!m_treeNodes.IsEmpty() || !m_referringNodes.IsEmpty()))
            m_pObjs->RefreshLater(*this);
        else
            RefreshTreeNodes();
        m_pObjs->SetModified(true);
    }
}

void CObj::OnDescendantChanged(CObj* changed, bool, int propId)
{
    // The guard stops repetition only within one chain of calls. A grandparent reached through two
    // parents is told twice, one call after the other.
    const RunningCall<NotifyingAncestors> call(this);
    if (!call.IsFirst())
        return;
    // Of the changes below it, only a deletion or restoration counts as a change of the ancestor
    // itself; the others are merely passed on.
    if (propId == kPropDeleted)
        ++m_changeCount;
    const CDataObjs& parents = *GetParents();
    for (int i = 0; i < parents.GetCount(); ++i)
        parents.GetPtrAt(i)->m_pObj->OnDescendantChanged(changed, false, propId);
}

bool CObj::PurgeDeletedReferences()
{
    if (m_pObjs == nullptr)
        return false;
    bool purged = false;
    const CObjPropertyInfos& schema = m_pObjs->m_infos;
    for (int i = 0; i < schema.GetCount(); ++i) {
        const int propId = schema.GetAt(i)->GetPropertyId();
        const int type = schema.GetAt(i)->GetValueType();
        void* member = GetMemberPtr(propId);
        if (member == nullptr)
            continue;
        if (type == PROP_TYPE_OBJ && static_cast<CDataObj*>(member)->IsSet() && static_cast<CDataObj*>(member)->IsDeleted()) {
            SetPropertyValue(CObjProperty(propId, CObjPropertyValue(CDataObj())));
            purged = true;
        } else if (type == PROP_TYPE_OBJS) {
            // A copy, because SetPropertyValue compares the new list with the member: with the
            // member itself trimmed, both would be equal and neither undo nor the notifications
            // would follow.
            CDataObjs live = *static_cast<CDataObjs*>(member);
            if (live.RemoveDeleted()) {
                SetPropertyValue(CObjProperty(propId, CObjPropertyValue(live)));
                purged = true;
            }
        }
    }
    return purged;
}

void CObj::SetParent(const CDataObj& parent, bool notify)
{
    SetParents(CDataObjs(parent), notify);
}

// With notify set, the tree nodes are taken out under the old parents and put back under the new
// ones, so both steps must enclose the change of m_parents. Without it the nodes stay where they
// are and the caller sees to the trees. This method records no undo; that happens in
// SetPropertyValue.
void CObj::SetParents(const CDataObjs& parents, bool notify)
{
    // Links that would close a cycle are dropped first, so the list stored can be shorter than the
    // one asked for.
    const CDataObjs accepted = WithoutCycles(parents);
    if (m_parents == accepted)
        return;
    for (int i = 0; i < m_parents.GetCount(); ++i) {
        // Both ends of a link are kept by hand: the object leaves the child list of each old
        // parent, and the descendant lists from there upwards become stale.
        CObj* parent = m_parents.GetPtrAt(i)->m_pObj;
        RemoveObj(*parent->GetChildren(), *this);
        parent->InvalidateDescendants();
    }
    if (notify)
        RemoveFromTrees(false);
    m_parents = accepted;
    m_ancestorsValid = false;
    m_ancestors.RemoveAll(true);
    for (int i = 0; i < m_parents.GetCount(); ++i) {
        CObj* parent = m_parents.GetPtrAt(i)->m_pObj;
        parent->GetChildren()->Add(m_selfRef);
        parent->InvalidateDescendants();
    }
    // What lies below inherits this object's ancestors, so the cached ancestor lists of all
    // descendants are stale too, not only its own.
    DropAncestorsBelow();
    if (notify)
        InsertInTrees(nullptr, true, true);
    if (m_pObjs != nullptr)
        m_pObjs->UpdateTreeControls();
}

void CObj::AddParent(const CDataObj& parent)
{
    CDataObjs parents(m_parents);
    parents.Add(parent);
    SetParents(parents, false);
}

void CObj::AddParents(const CDataObjs& parents)
{
    CDataObjs joined(m_parents);
    joined.AddArray(parents);
    SetParents(joined, false);
}

// The first of possibly several parents, or an empty reference when there is none; GetRootParents
// recognises a topmost object by that.
CDataObj CObj::GetParent()
{
    return m_parents.GetAt(0);
}

CDataObjs* CObj::GetParents()
{
    return &m_parents;
}

CDataObjs* CObj::GetChildren()
{
    return &m_children;
}

void CObj::GetRootParents(CDataObjs& out)
{
    out.RemoveAll(true);
    out.SetFlags(GetParents()->GetFlags());
    // The walk starts above the object, so an object without parents gets an empty list, not
    // itself.
    WalkLinks(*this, &CObj::GetParents, [&out](const CDataObj& ref) {
        if (ref.m_pObj->GetParent().IsNull())
            out.AddUnchecked(ref);
        return true;
    });
}

void CObj::GetMembers(CDataObjs& out, int)
{
    out.RemoveAll(true);
}

bool CObj::BelongsTo(const CDataObj&)
{
    return false;
}

void CObj::GetMemberGroups(CDataObjs& out)
{
    out.RemoveAll(true);
}

// Works upwards, since a change of links below alters the descendants of each ancestor. The guard
// ends the climb if the links form a cycle.
void CObj::InvalidateDescendants()
{
    const RunningCall<InvalidatingDescendants> call(this);
    if (!call.IsFirst())
        return;
    ++m_changeCount;
    m_descendantsValid = false;
    m_descendants.RemoveAll(true);
    const CDataObjs& parents = *GetParents();
    for (int i = 0; i < parents.GetCount(); ++i)
        parents.GetPtrAt(i)->m_pObj->InvalidateDescendants();
}

bool CObj::IsIn(const CDataObjs& list)
{
    return list.Find(m_selfRef) >= 0;
}

// Tests the cheap cases first: the object itself, its ancestors, its memberships. Then it asks the
// children, which test their own ancestors in turn. So two parents of one child are related: with
// C under A and B, A is related to a list holding B, because C finds B above itself.
bool CObj::IsRelatedTo(const CDataObjs& list)
{
    const RunningCall<RelatingToList> call(this);
    if (!call.IsFirst())
        return false;
    if (list.Find(m_selfRef) >= 0)
        return true;
    const CDataObjs& ancestors = *GetCachedLinks(false);
    for (int i = 0; i < ancestors.GetCount(); ++i) {
        if (list.Find(*ancestors.GetPtrAt(i)) >= 0)
            return true;
    }
    if (BelongsToAny(list) || IsIn(list))
        return true;
    const CDataObjs& children = *GetChildren();
    for (int i = 0; i < children.GetCount(); ++i) {
        if (children.GetPtrAt(i)->m_pObj->IsRelatedTo(list))
            return true;
    }
    return false;
}

void CObj::DeleteChildren()
{
    // Deletes the children even when they have other parents, unlike DeleteOrphanedChildren. The
    // list is copied because a deletion can change parents further down and thereby rewrite this
    // object's child list.
    CDataObjs(*GetChildren()).SetPropertyAll(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
}

bool CObj::IsDeleted()
{
    return m_deleted;
}

bool CObj::IsComputedProperty(int)
{
    return false;
}

void CObj::ReadXml(CDataXml::xml_node element)
{
    // One look-up of the thread's school for the collection and the deleted rule, asked for by every
    // object read.
    CObjInstitution* school = GetCurrentSchool();
    // The collection is looked up through the thread's institution, not through m_pObjs, so an
    // object that is not yet in a collection can be read as well.
    const CObjs* objs = school != nullptr ? school->GetObjs(GetCollectionKey()) : nullptr;
    if (objs == nullptr)
        return;
    const CObjPropertyInfos& schema = objs->m_infos;
    // Every row asks for its attribute, and most are not among the few the element holds.
    const CDataXmlAttributeFinder attributes(element);
    for (int i = 0; i < schema.GetCount(); ++i) {
        CObjPropertyInfo* row = schema.GetAt(i);
        ReadXmlProperty(attributes, row);
        // Once the object proves deleted and the institution drops such objects, the remaining
        // rows are not worth reading. Rows that stand before the deleted property in the schema
        // have been read by then.
        if (row->GetPropertyId() == kPropDeleted && IsDeleted() && school != nullptr && school->IsDroppingDeleted())
            return;
    }
}

void CObj::WriteXml(CDataXml::xml_node element)
{
    const CObjs* objs = GetObjs(-1);
    if (objs == nullptr)
        return;
    element.set_name(objs->m_strItemTag);
    const CObjPropertyInfos& schema = objs->m_infos;
    for (int i = 0; i < schema.GetCount(); ++i) {
        CObjPropertyInfo* row = schema.GetAt(i);
        // The deleted attribute is written only for deleted objects; its absence means a live one.
        if (row->GetPropertyId() != kPropDeleted || IsDeleted())
            WriteXmlProperty(element, row);
    }
}

void CObj::ReadXmlProperty(CDataXml::xml_node element, CObjPropertyInfo* row)
{
    ReadXmlProperty(CDataXmlAttributeFinder(element), row);
}

void CObj::ReadXmlProperty(const CDataXmlAttributeFinder& attributes, CObjPropertyInfo* row)
{
    // A schema row without an attribute name is a property that is not kept in XML.
    if (row->m_strAttr.IsEmpty())
        return;
    const LPCTSTR text = attributes.FindValue(row->m_strAttr);
    // A missing attribute leaves the property at the value it has, which for a new object is its
    // default.
    if (text == nullptr)
        return;
    CObjProperty value(*row);
    value.FromText(text, row->GetTextOptions());
    SetPropertyValue(std::move(value));
}

void CObj::WriteXmlProperty(CDataXml::xml_node element, CObjPropertyInfo* row)
{
    if (row->m_strAttr.IsEmpty())
        return;
    CObjProperty value;
    const CString text = GetPropertyValue(value, row->GetPropertyId()).ToText(row->GetTextOptions());
    // An empty value adds no attribute, which keeps the element small and matches the reading
    // side, where a missing attribute changes nothing.
    if (!text.IsEmpty())
        element.get_attribute_or_add(row->m_strAttr).set_value(text);
}

int CObj::CompareOrder(CObj* other, int propId, bool, int textPropId, bool orderLast)
{
    // In a collection that keeps its own order for this property, differing positions decide
    // before any value is looked at.
    if (m_pObjs != nullptr && m_pObjs->KeepsOwnOrder(propId, false) && m_order != other->m_order)
        return m_order - other->m_order;
    if (propId == kPropName || propId == kPropShortName) {
        const int special = CompareSpecial(other);
        if (special != 0)
            return special;
    }
    CObjProperty mine;
    CObjProperty theirs;
    GetPropertyValue(mine, propId);
    other->GetPropertyValue(theirs, propId);
    int result = 0;
    if (textPropId == kPropName) {
        result = mine.Compare(theirs);
    } else {
        // When another text than the name is asked for, the values are compared as the texts the
        // user would see, not as references.
        const int flags = CObjTextFormat::kShowQuantities;
        result = CompareNaturalText(mine.FormatWith(m_pObjs, textPropId, nullptr, flags, 0),
                                    theirs.FormatWith(m_pObjs, textPropId, nullptr, flags, 0));
    }
    if (result != 0)
        return result;
    // A tie is broken by position only on request; otherwise 0 tells the caller that the two are
    // equal in this property.
    return orderLast ? m_order - other->m_order : 0;
}

// The steps go from strongest to weakest: own order, special rank, short names where the
// collection sorts by them, names, and last the position, which gives objects of the same name a
// steady order.
int CObj::CompareTo(CObj* other)
{
    if (m_pObjs != nullptr && m_pObjs->KeepsOwnOrder(kPropName, false) && m_order != other->m_order)
        return m_order - other->m_order;
    const int special = CompareSpecial(other);
    if (special != 0)
        return special;
    if (m_pObjs != nullptr && m_pObjs->m_nSortBy == CObjs::kSortByShortName && m_strShortName != other->m_strShortName) {
        // Here an object without a short name comes first.
        if (m_strShortName.IsEmpty() != other->m_strShortName.IsEmpty())
            return m_strShortName.IsEmpty() ? -1 : 1;
        const int shortNames = CompareNaturalText(m_strShortName, other->m_strShortName);
        if (shortNames != 0)
            return shortNames;
    }
    const int names = CompareNaturalText(m_strName, other->m_strName);
    if (names != 0)
        return names;
    return m_order - other->m_order;
}

int CObj::CompareSpecial(CObj*)
{
    return 0;
}

void CObj::GetObjQuantity(CObjQuantity& out, int map, const CDataObj& term)
{
    const CDataObjsMap<CObjQuantity>* quantities = GetTermQuantities(map);
    const CObjQuantity* found = quantities != nullptr ? quantities->Lookup(term) : nullptr;
    // A term without an entry, or a map index other than 0 and 1, reads as a zero quantity.
    out = found != nullptr ? *found : CObjQuantity();
}

void CObj::AddObjQuantity(int map, const CDataObj& term, int minutes, int count)
{
    ChangeObjQuantity(map, term, CObjQuantity(minutes, count));
}

// The exact opposite of AddObjQuantity: it cancels an earlier addition only with the same map,
// term and amounts.
void CObj::SubtractObjQuantity(int map, const CDataObj& term, int minutes, int count)
{
    ChangeObjQuantity(map, term, CObjQuantity(-minutes, -count));
}

bool CObj::CountsByCells()
{
    return m_kind == kKindActivity || (m_pObjs != nullptr && m_pObjs->m_nQtyCells == 1);
}

int CObj::GetQuantityUnit()
{
    // Without a collection the unit is 0.
    return m_pObjs != nullptr ? m_pObjs->m_nTimeQtySum : 0;
}

// Without a collection the answer is -1, which here is no mode at all: SumOverTerms then adds
// nothing and CollectQuantityStats reports failure.
int CObj::GetQuantitySumMode(const CDataObjs& days)
{
    if (m_pObjs == nullptr)
        return -1;
    // A changes day lies in no term.
    if (m_pObjs->m_nQtySum == kSumPerTerm && days.GetAt(0).GetKind() == kKindChangesDay)
        return kSumPerWeek;
    return m_pObjs->m_nQtySum;
}

CObjQuantity CObj::ParsePlannedQuantity()
{
    CObjQuantity maximum;
    // A colon marks a length of time: "2:30" is 150 minutes, while "24" is a count of 24. A time
    // that parses as negative becomes 0, that is, no maximum.
    if (m_strMaxPlannedQty.Find(L':') >= 0)
        maximum.m_minutes = std::max(ParseTimeOfDay(m_strMaxPlannedQty), 0);
    else
        maximum.m_count = ReadLeadingInt(m_strMaxPlannedQty);
    return maximum;
}

void CObj::GetMaxQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                          int sumMode)
{
    out = CObjQuantity();
    if (m_pObjs != nullptr && !m_strMaxPlannedQty.IsEmpty()) {
        const CObjQuantity maximum = ParsePlannedQuantity();
        // The maximum is given for one week, day or term and is multiplied accordingly: 5 a day
        // over one term and three days makes 15, 5 a term over two terms makes 10.
        out = SumOverTerms(terms, days, sumMode, [&maximum](const CDataObj&) { return maximum; });
    }
    if (text != nullptr)
        *text = out.Format(-1, false);
}

void CObj::GetPlannedQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                              int map, int* percent, int sumMode)
{
    out = CObjQuantity();
    if (m_pObjs != nullptr) {
        // Map 1 holds quantities counted by cells, map 0 the others; a caller passes the index to
        // override the object's own way of counting.
        if (map == -1)
            map = CountsByCells() ? 1 : 0;
        CObjQuantity withoutTerm;
        GetObjQuantity(withoutTerm, map, CDataObj());
        // The amount planned without a term applies to each term in addition to the term's own.
        // Summed by terms, with 2 planned without a term, 3 for the first and none for the second,
        // this gives (3 + 2) + (0 + 2) = 7.
        out = SumOverTerms(terms, days, sumMode, [&](const CDataObj& term) {
            CObjQuantity planned;
            GetObjQuantity(planned, map, term);
            return planned + withoutTerm;
        });
    }
    if (text != nullptr)
        *text = out.Format(-1, false);
    if (percent != nullptr) {
        CObjQuantity maximum;
        GetMaxQuantity(maximum, terms, days, nullptr, sumMode);
        // Minutes take precedence over the count, and both checks guard the division against zero.
        // The result is truncated: 7 of 9 gives 77.
        if (maximum.m_minutes >= 1)
            *percent = out.m_minutes * 100 / maximum.m_minutes;
        else if (maximum.m_count >= 1)
            *percent = out.m_count * 100 / maximum.m_count;
        else
            *percent = kPercentNoMaximum;
    }
}

void CObj::GetUnassignedQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                                 int* percent, int sumMode)
{
    out = CObjQuantity();
    if (text != nullptr)
        text->Empty();
    if (percent != nullptr)
        *percent = kPercentNoMaximum;
    // Without a maximum there is nothing to compare with: the result stays zero, the text empty
    // and the percentage at its code for no maximum.
    if (m_strMaxPlannedQty.IsEmpty())
        return;
    CObjQuantity maximum;
    CObjQuantity planned;
    GetMaxQuantity(maximum, terms, days, nullptr, sumMode);
    GetPlannedQuantity(planned, terms, days, nullptr, -1, nullptr, sumMode);
    CString unassigned;
    if (maximum.m_minutes > 0) {
        // The difference may become negative: with a maximum of 20 and 23 planned, a count comes
        // out as -3 and the percentage as 115.
        out.m_minutes = maximum.m_minutes - planned.m_minutes;
        unassigned = FormatDuration(out.m_minutes, false);
        if (percent != nullptr)
            *percent = planned.m_minutes * 100 / maximum.m_minutes;
    } else if (maximum.m_count > 0) {
        out.m_count = maximum.m_count - planned.m_count;
        unassigned.Format(L"%d", out.m_count);
        if (percent != nullptr)
            *percent = planned.m_count * 100 / maximum.m_count;
    }
    PlaceMinusForLayout(unassigned);
    if (text != nullptr)
        *text = unassigned;
}

void CObj::GetScheduledQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CDataObjStr* text,
                                CObjQuantity* reference, int* percent, CSchedObjectStats* stats, int sumMode)
{
    out = CObjQuantity();
    CSchedObjectStats collected;
    // On this return only the result has been reset; text, reference, percentage and statistics
    // keep what the caller put in them, so callers initialise them beforehand.
    if (!CollectQuantityStats(terms, days, collected, sumMode))
        return;
    if (stats != nullptr)
        *stats = collected;

    const bool byCells = CountsByCells();
    CObjQuantity planned;
    GetPlannedQuantity(planned, terms, days, nullptr, -1, nullptr, -1);
    // The percentage is taken from cells, so its base needs the planned amounts of the cell map
    // even when the object itself counts by time. For an object counted by cells the two are the
    // same.
    CObjQuantity plannedAll = planned;
    if (!byCells)
        GetPlannedQuantity(plannedAll, terms, days, nullptr, 1, nullptr, -1);
    CObjQuantity maximum;
    GetMaxQuantity(maximum, terms, days, nullptr, sumMode);
    const CObjQuantity openCells = collected.GetQuantity(CSchedObjectStats::kFigureOpenCells);
    const CObjQuantity cells = collected.GetSplitQuantity();

    // What is scheduled is measured against the maximum, or against what is planned; cells open to the
    // object count as planned when there is no maximum to measure them against.
    CObjQuantity measure;
    // The measure is in the object's own way of counting and is returned as the reference; the
    // base belongs to the percentage.
    CObjQuantity base;
    if (!maximum.IsZero()) {
        // With a maximum of 20, 18 planned and no open cells, 18 is the measure. If nothing is
        // planned, or cells are open to the object, the maximum of 20 takes over.
        const bool againstMaximum = planned.IsZero() || !openCells.IsZero();
        measure = againstMaximum ? maximum : planned;
        base = againstMaximum ? maximum : plannedAll;
    } else if (!planned.IsZero()) {
        // Without a maximum, 10 planned and 2 open cells make a measure of 12.
        measure = planned + openCells;
        base = plannedAll + openCells;
    }
    out = byCells ? cells : collected.GetTotalQuantity();
    if (reference != nullptr)
        *reference = measure;
    if (percent != nullptr) {
        const CObjInstitution* school = GetInstitution();
        *percent = ScheduledPercent(cells, planned, base, school != nullptr && school->IsCurrentMode());
    }
    if (text != nullptr)
        text->m_strText = out.Format(GetQuantityUnit(), !measure.IsZero() && planned.m_extra >= 0);
}

void CObj::GetUnscheduledQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                                  CObjQuantity* resultCopy, CObjQuantity* reference, int* percent,
                                  CSchedObjectStats* stats, int sumMode)
{
    out = CObjQuantity();
    // Without statistics the measure stays zero, and so does the result.
    CObjQuantity scheduled;
    // The measure comes back through the reference argument of GetScheduledQuantity, so both
    // methods compare with the same amount.
    CObjQuantity measure;
    GetScheduledQuantity(scheduled, terms, days, nullptr, &measure, percent, stats, sumMode);
    CString unscheduled;
    if (measure.m_count > 0) {
        out.m_count = measure.m_count - scheduled.m_count;
        // A part of a unit scheduled leaves the rest of that unit.
        if (scheduled.m_countFraction > 0) {
            // With 5 units to schedule and 2 units and 360 parts done, 5 - 2 = 3 is first reduced
            // to 2, and 1440 - 360 = 1080 parts are added beside it.
            out.m_countFraction = kWholeUnit - scheduled.m_countFraction;
            --out.m_count;
        }
    } else if (measure.m_minutes > 0) {
        out.m_minutes = measure.m_minutes - scheduled.m_minutes;
    }
    // A text appears only where there was something to measure against; this keeps "nothing left"
    // apart from "nothing planned", which stays empty.
    if (measure.m_count != 0 || measure.m_minutes != 0) {
        unscheduled = out.Format(GetQuantityUnit(), true);
        PlaceMinusForLayout(unscheduled);
    }
    if (text != nullptr)
        *text = unscheduled;
    if (resultCopy != nullptr)
        *resultCopy = out;
    if (reference != nullptr)
        *reference = measure;
}

// Adds the figures of every live week, day or term to the statistics, whichever the sum mode calls
// for. False means that the object has no schedule record or that there is no valid mode; nothing
// has been added then.
bool CObj::CollectQuantityStats(const CDataObjs& terms, const CDataObjs& days, CSchedObjectStats& stats, int sumMode)
{
    CObjScheduleModel& schedules = GetScheduleModel();
    if (!schedules.MakeSchedObject(*this))
        return false;
    const auto add = [&](const CDataObj& item, bool changes) { schedules.AddStats(*this, item, changes, stats); };
    switch (sumMode == -1 ? GetQuantitySumMode(days) : sumMode) {
    case kSumPerWeek: {
        CDataObjs items;
        if (const CObjInstitution* school = GetInstitution())
            school->CollectDays(items, days, CDataObj());
        ForEachLive(items, [&](const CDataObj& item) { add(item, item.GetKind() == kKindChangesWeek); });
        return true;
    }
    case kSumPerDay:
        ForEachLive(days, [&](const CDataObj& day) { add(day, day.GetKind() == kKindChangesDay); });
        return true;
    case kSumPerTerm: {
        // GetQuantitySumMode turns changes days into the weekly mode, so this is true only when
        // the caller asked for the sum by terms itself.
        const bool changes = days.GetAt(0).GetKind() == kKindChangesDay;
        ForEachLive(terms, [&](const CDataObj& term) { add(term, changes); });
        return true;
    }
    default:
        return false;
    }
}

int CObj::CountCellsOf(const CDataObjs& list)
{
    int cells = 0;
    for (int i = 0; i < list.GetCount(); ++i)
        cells += CountCellsWith(*list.GetPtrAt(i));
    return cells;
}

int CObj::CountCellsWith(const CDataObj& ref)
{
    return GetScheduleModel().CountCellsWith(*this, ref);
}

int CObj::CountCells()
{
    return GetScheduleModel().CountCells(*this);
}

int CObj::CountCellsIn(const CDataObj& ref)
{
    return GetScheduleModel().CountCellsIn(*this, ref);
}

CObjs* CObj::GetObjs(int kind) const
{
    // Uses the institution current on this thread, whereas GetInstitution goes through the
    // object's collection. The result is null when the thread has no institution.
    CObjInstitution* school = GetCurrentSchool();
    return school != nullptr ? school->GetObjs(kind == -1 ? GetCollectionKey() : kind) : nullptr;
}

int CObj::GetCollectionKey() const
{
    return m_kind;
}

bool CObj::IsActive()
{
    // A large object is never active, whatever its collection or its own flag says. For others the
    // collection's overlap mode decides, and only the per-object mode looks at m_checkConflicts.
    // An object in no collection is active.
    if (IsLarge(false))
        return false;
    if (m_pObjs == nullptr)
        return true;
    if (m_pObjs->m_nOverlapMode == CObjs::kOverlapPerObject)
        return m_checkConflicts != 0;
    return m_pObjs->m_nOverlapMode != CObjs::kOverlapNone;
}

// Returns the object's own cached list of all ancestors, nearest first. It is lent: a later change
// of parents empties it, so a caller that changes links while walking it needs a copy.
CDataObjs* CObj::GetCachedLinks(bool rebuild)
{
    return GetCachedClosure(rebuild, m_ancestors, m_ancestorsValid, AncestorsLock(), &CObj::GetParents);
}

CDataObjs* CObj::GetCachedDescendants(bool rebuild)
{
    return GetCachedClosure(rebuild, m_descendants, m_descendantsValid, DescendantsLock(), &CObj::GetChildren);
}

bool CObj::IsAncestorOf(const CDataObj& ref)
{
    if (ref.IsNull())
        return false;
    bool found = false;
    // Walks upwards from the reference along the present links instead of using a cached list, and
    // stops at the first match. An object is not its own ancestor, so callers that care about that
    // case test it separately.
    WalkLinks(*ref.m_pObj, &CObj::GetParents, [this, &found](const CDataObj& ancestor) {
        found = ancestor.m_pObj == this;
        return !found;
    });
    return found;
}

bool CObj::IsAncestorOfAny(const CDataObjs& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (IsAncestorOf(*list.GetPtrAt(i)))
            return true;
    }
    return false;
}

bool CObj::BelongsToAny(const CDataObjs& list)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (BelongsTo(*list.GetPtrAt(i)))
            return true;
    }
    return false;
}

void CObj::SetColorFromIndex(bool variant, int index)
{
    CObjPropertyValue color;
    color.m_color = GenerateDistinctColor(variant, index);
    SetPropertyValue(CObjProperty(kPropColor, color));
}

// Works only while an undo step is open; false means that nothing was marked. The neighbour and
// the tree are kept as plain pointers, without ownership.
bool CObj::MarkAddedInOpenStep(CObj* previous, CDataTree* tree)
{
    CObjUndoJournal* undo = GetCurrentUndo();
    if (undo == nullptr || !undo->HasOpenStep())
        return false;
    m_undoAdded = true;
    m_pUndoAfterObj = previous;
    m_pUndoTree = tree;
    return true;
}

void CObj::AppearInUndoStep()
{
    if (IsDeleted())
        return;
    // Set directly so that the assignment below is a real change: SetPropertyValue would otherwise
    // find the object live already and return. This way the step records it as deleted, and
    // undoing the step takes it away again.
    m_deleted = true;
    SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(false)));
}

void CObj::InsertInTrees(HTREEITEM after, bool select, bool sorted)
{
    if (m_pObjs == nullptr)
        return;
    CObjInstitution* school = GetInstitution();
    for (const KindTree& shown : TreesOfKind(m_kind)) {
        // The object's own collection is taken from m_pObjs, because objects of one kind can lie
        // in different collections; the collections of other kinds come from the institution.
        CObjs* objs = shown.collectionKind == m_kind ? m_pObjs
            : school != nullptr                      ? school->GetObjs(shown.collectionKind)
                                                     : nullptr;
        if (objs == nullptr || objs->KeepsOutOfTree(*this))
            continue;
        CDataTree* tree = objs->m_trees.GetAt(shown.treeIndex);
        // While a school is being read, only trees that are not extra ones are filled from here.
        if (!objs->m_bSchoolReading || !objs->IsExtraTree(*tree))
            InsertInTree(tree, after, select, sorted);
    }
}

void CObj::InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted)
{
    if (m_pObjs == nullptr || tree == nullptr)
        return;
    const auto insert = [&](CDataTreeNode* parent) {
        // When sorted, each parent gets its own position; otherwise the caller's position is used
        // for all of them.
        const HTREEITEM position = sorted ? tree->GetObjectInsertAfter(this, parent) : after;
        CDataTreeNode* node = tree->InsertObjectItem(this, parent, position, select);
        if (node == nullptr)
            return;
        if (parent != nullptr)
            UpdateNode(tree, parent);
        UpdateNode(tree, node);
        // The new node starts without children, so the items below it are filled in at once.
        m_pObjs->FillChildItems(tree, node, nullptr, nullptr, true, false);
    };
    const CDataObjs& parents = *GetParents();
    if (parents.IsEmpty())
        insert(nullptr);
    // The object gets one node under every node of every parent: with one parent shown twice in
    // the tree and another shown once, three nodes are made. Without parents a single top-level
    // node was made above.
    for (int i = 0; i < parents.GetCount(); ++i) {
        CDataArrMap<CDataTreeNode*> parentNodes;
        parents.GetPtrAt(i)->m_pObj->CollectTreeNodes(tree, parentNodes);
        for (int j = 0; j < parentNodes.GetCount(); ++j)
            insert(parentNodes.GetAt(j));
    }

    const CDataArrMap<CDataTree*> mirrors(tree->GetDerivedModels());
    if (mirrors.GetCount() == 0)
        return;
    CDataObjs roots;
    GetRootParents(roots);
    const CDataTreeNode* afterNode = AsNode(after);
    for (int i = 0; i < mirrors.GetCount(); ++i) {
        CDataTree* mirror = mirrors.GetAt(i);
        // A mirror takes part only if it shows one of the object's topmost ancestors. An object
        // without parents has no such ancestor and is not inserted into mirrors from here.
        for (int j = 0; j < roots.GetCount(); ++j) {
            CDataTreeNode* top = mirror->FindItemByObject(roots.GetPtrAt(j)->m_pObj, nullptr, false);
            if (top == nullptr)
                continue;
            HTREEITEM position = nullptr;
            if (after != nullptr) {
                // A position belongs to one tree, so it is worked out anew for the mirror: by
                // sorting, or by finding the node of the same object below the top. Markers such
                // as TVI_LAST hold in any tree and are passed on.
                position = sorted ? mirror->GetObjectInsertAfter(this, top)
                    : afterNode != nullptr ? mirror->FindItemByObject(afterNode->GetItem().GetObject(), top, true)
                                           : after;
            }
            // Once a mirror: the insertion goes under every node of the parents there.
            InsertInTree(mirror, position, false, false);
            break;
        }
    }
}

void CObj::RemoveFromTrees(bool notify)
{
    // The first node is taken each time, so the loop relies on DeleteNode removing the node from
    // m_treeNodes. The parent is fetched beforehand, since the node is gone afterwards.
    while (!m_treeNodes.IsEmpty()) {
        CDataTreeNode* node = m_treeNodes.GetAt(0);
        CDataTree* tree = TreeOf(node);
        CDataTreeNode* parent = node->GetParent();
        tree->DeleteNode(node, notify);
        // The tree's root is no displayed item and needs no update.
        if (parent != tree->GetRoot())
            UpdateNode(tree, parent);
    }
}

void CObj::RemoveFromTree(CDataTree* tree)
{
    // Searches anew after each deletion, as the list of nodes has changed by then; nodes in other
    // trees stay.
    for (CDataTreeNode* node = FindTreeNode(tree); node != nullptr; node = FindTreeNode(tree)) {
        CDataTreeNode* parent = node->GetParent();
        tree->DeleteNode(node, true);
        if (parent != tree->GetRoot())
            UpdateNode(tree, parent);
    }
}

void CObj::RefreshTreeNodes()
{
    // Refreshing a node changes the links it records, so the lists are walked as they were.
    for (const CDataArrMap<CDataTreeNode*>& nodes : {m_treeNodes, m_referringNodes}) {
        for (int i = 0; i < nodes.GetCount(); ++i) {
            CDataTreeNode* node = nodes.GetAt(i);
            CDataTree* tree = TreeOf(node);
            UpdateNode(tree, node);
            const CDataArrMap<CDataTreeControl*>& controls = tree->GetControls();
            for (int j = 0; j < controls.GetCount(); ++j)
                controls.GetAt(j)->OnTreeItemChanged(node);
        }
    }
}

CDataTreeNode* CObj::FindTreeNode(CDataTree* tree)
{
    for (int i = 0; i < m_treeNodes.GetCount(); ++i) {
        if (m_treeNodes.GetAt(i)->GetTree() == tree)
            return m_treeNodes.GetAt(i);
    }
    return nullptr;
}

void CObj::UpdateTreeNodes(bool up, CDataTreeNode* like)
{
    if (m_pObjs != nullptr)
        m_pObjs->SetModified(true);
    CDataArrMap<CDataTree*> trees;
    // The trees are gathered before anything moves, so that their controls are updated once at the
    // end and not after each step.
    for (int i = 0; i < m_treeNodes.GetCount(); ++i)
        trees.Add(TreeOf(m_treeNodes.GetAt(i)));
    CDataArrMap<CDataTreeNode*> moving;
    // With a sample node, only the node corresponding to it moves in each tree; without one, all
    // nodes of the object move.
    if (like != nullptr) {
        for (int i = 0; i < trees.GetCount(); ++i)
            moving.Add(trees.GetAt(i)->FindCorrespondingItem(like));
    } else {
        moving.Copy(m_treeNodes);
    }
    for (int i = 0; i < moving.GetCount(); ++i)
        MoveTreeNode(up, TreeOf(moving.GetAt(i)), moving.GetAt(i));
    for (int i = 0; i < trees.GetCount(); ++i)
        trees.GetAt(i)->UpdateControls(false, false);
}

void CObj::MoveTreeNode(bool up, CDataTree* tree, CDataTreeNode* node)
{
    CDataTreeNode* passed = up ? tree->MoveNodeUp(node) : tree->MoveNodeDown(node);
    CObj* other = passed != nullptr ? passed->GetItem().GetItemObject() : nullptr;
    const bool keepsOrder = m_kind == kKindActivity || m_kind == kKindSet;
    // The positions of the two objects are exchanged only for the move in the collection's main
    // tree. The same move is repeated in the other trees, and a second exchange would undo the
    // first. Activities and sets keep their numbers.
    if (other != nullptr && !keepsOrder && (m_pObjs == nullptr || tree == &m_pObjs->m_tree))
        std::swap(m_order, other->m_order);
}

void CObj::CollectTreeNodes(CDataTree* tree, CDataArrMap<CDataTreeNode*>& out) const
{
    for (int i = 0; i < m_treeNodes.GetCount(); ++i) {
        if (m_treeNodes.GetAt(i)->GetTree() == tree)
            out.Add(m_treeNodes.GetAt(i));
    }
}

CDataObj CObj::GetNextSibling() const
{
    // Siblings are those beside the object's first node; an object shown under several parents is
    // judged by that place alone. Without a node there is no sibling.
    return m_treeNodes.IsEmpty() ? CDataObj() : LiveSibling(m_treeNodes.GetAt(0), &CDataTreeNode::GetNext);
}

CDataObj CObj::GetPrevSibling() const
{
    return m_treeNodes.IsEmpty() ? CDataObj() : LiveSibling(m_treeNodes.GetAt(0), &CDataTreeNode::GetPrevious);
}

CDataObj CObj::GetFirstSibling() const
{
    if (m_treeNodes.IsEmpty())
        return CDataObj();
    // Unlike the next and previous sibling, the first one may be deleted and may be the object
    // itself.
    CObj* first = m_treeNodes.GetAt(0)->GetParent()->GetFirstChild()->GetItem().GetItemObject();
    return first != nullptr ? first->m_selfRef : CDataObj();
}

bool CObj::HasVisibleNode() const
{
    for (int i = 0; i < m_treeNodes.GetCount(); ++i) {
        if (m_treeNodes.GetAt(i)->IsVisible())
            return true;
    }
    return false;
}

CObjInstitution* CObj::GetInstitution() const
{
    return m_pObjs != nullptr ? m_pObjs->m_pSchool : nullptr;
}

CDataObjsMap<CObjQuantity>* CObj::GetTermQuantities(int map)
{
    // Only indices 0 and 1 exist. For others, reading gives zero and a change is ignored.
    return map == 0 || map == 1 ? &m_termQuantities[map] : nullptr;
}

void CObj::ChangeObjQuantity(int map, const CDataObj& term, const CObjQuantity& change)
{
    CDataObjsMap<CObjQuantity>* quantities = GetTermQuantities(map);
    // Creates the entry at the first change. An entry brought back to zero by subtraction stays in
    // the map and reads like a missing one.
    if (quantities != nullptr)
        *quantities->GetOrCreate(term) += change;
}

// Calls perTerm for each term and multiplies its amount by what the mode counts, so an empty list
// of terms gives zero in every mode. The mode -1 is replaced by that of the collection first.
template <class PerTerm>
CObjQuantity CObj::SumOverTerms(const CDataObjs& terms, const CDataObjs& days, int sumMode, PerTerm perTerm)
{
    if (sumMode == -1)
        sumMode = GetQuantitySumMode(days);
    const CObjInstitution* school = GetInstitution();
    CObjQuantity sum;
    for (int i = 0; i < terms.GetCount(); ++i) {
        const CDataObj& term = *terms.GetPtrAt(i);
        switch (sumMode) {
        case kSumPerWeek: {
            CDataObjs items;
            if (school != nullptr)
                school->CollectDays(items, days, term);
            // Only the live weeks of this term count: 5 a week in terms of 18 and 20 weeks gives
            // 90 + 100 = 190.
            sum += perTerm(term) * items.CountLive();
            break;
        }
        case kSumPerDay:
            sum += perTerm(term) * days.GetCount();
            break;
        case kSumPerTerm:
            sum += perTerm(term);
            break;
        default:
            break;
        }
    }
    return sum;
}

// Does not touch the child list itself. Each child that leaves or joins gets a new parents
// property, and SetParents then updates both ends; undo, caches and trees follow in the same way.
// The current children are copied because that rewrites the list during the loop.
void CObj::SetChildren(const CDataObjs& children)
{
    const CDataObjs current = *GetChildren();
    for (int i = 0; i < current.GetCount(); ++i) {
        CObj* child = current.GetPtrAt(i)->m_pObj;
        if (children.Find(child->m_selfRef) >= 0)
            continue;
        CDataObjs parents = *child->GetParents();
        RemoveObj(parents, *this);
        child->SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(parents)));
    }
    for (int i = 0; i < children.GetCount(); ++i) {
        CObj* child = children.GetPtrAt(i)->m_pObj;
        if (child == nullptr || GetChildren()->Find(child->m_selfRef) >= 0)
            continue;
        // The child keeps its other parents; this object is added to them.
        CDataObjs parents = *child->GetParents();
        parents.Add(m_selfRef);
        child->SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(parents)));
    }
}

CDataObjs CObj::WithoutCycles(const CDataObjs& parents)
{
    CDataObjs accepted(parents);
    // Runs backwards so that a removal does not shift entries still to be checked.
    for (int i = accepted.GetCount() - 1; i >= 0; --i) {
        const CDataObj& parent = *accepted.GetPtrAt(i);
        // Refuses the object itself and anything below it. If A is the parent of B, B cannot
        // become a parent of A, because A is already found above B.
        if (parent.m_pObj != this && !IsAncestorOf(parent))
            continue;
        WriteLog4(g_logsFile, kLogWarning, CString(), L"A parent link that would close a cycle is refused:", m_strId,
                  L"under", parent.m_pObj->m_strId);
        accepted.RemoveAt(i, false);
    }
    return accepted;
}

void CObj::DeleteOrphanedChildren()
{
    // A copy: each change below reorders the children, and an orphan must not be passed over.
    const CDataObjs children = *GetChildren();
    for (int i = children.GetCount() - 1; i >= 0; --i) {
        CObj* child = children.GetPtrAt(i)->m_pObj;
        // Earlier turns of the loop may have deleted this child or taken it off the list, since a
        // deletion spreads downwards.
        if (child->IsDeleted() || GetChildren()->Find(child->m_selfRef) < 0)
            continue;
        CDataObjs parents = *child->GetParents();
        RemoveObj(parents, *this);
        // A child with no other parent is marked deleted but keeps its link to this object. A
        // child that also lies under another parent stays live and loses only this link.
        if (parents.IsEmpty())
            child->SetPropertyValue(CObjProperty(kPropDeleted, CObjPropertyValue(true)));
        else
            child->SetPropertyValue(CObjProperty(kPropParents, CObjPropertyValue(parents)));
    }
}

void CObj::DropAncestorsBelow()
{
    // Follows the child links themselves, so it does not depend on a cached descendant list that
    // may just have been emptied.
    WalkLinks(*this, &CObj::GetChildren, [](const CDataObj& ref) {
        ref.m_pObj->m_ancestorsValid = false;
        ref.m_pObj->m_ancestors.RemoveAll(true);
        return true;
    });
}

CDataObjs* CObj::GetCachedClosure(bool rebuild, CDataObjs& cache, std::atomic<bool>& valid,
                                  CUtilThreadSafeCriticalSection& lock, CDataObjs* (CObj::*next)())
{
    // The acquire here pairs with the release below: a thread that sees the flag set also sees the
    // finished list and needs no lock.
    if (!rebuild && valid.load(std::memory_order_acquire))
        return &cache;
    // Collected before the lock is taken, which keeps the lock short; the price is that two
    // threads may do the same walk and one result is thrown away.
    const CDataObjs fresh = CollectClosure(*this, next);
    CUtilThreadSafeLock guard(lock);
    // Another thread may have published meanwhile; a valid list is replaced only when it is out of date.
    const bool current = valid.load(std::memory_order_relaxed);
    // A rebuild that finds the same sequence leaves the cache untouched, because callers may still
    // be reading it through the pointer they were given.
    if (!current || (rebuild && !SameSequence(cache, fresh))) {
        cache = fresh;
        valid.store(true, std::memory_order_release);
    }
    return &cache;
}
