/*
 * Keeps the state of one shown part of the timetable, builds its title, finds the rows of its
 * objects and runs its navigation history. An object's index in m_filter.m_days is also its index
 * in m_browseDays, so the two must stay in step. History entries are copies made through
 * operator=, which leaves the history out, so entries do not nest. IsSame decides whether a push
 * adds an entry or only moves the position.
 */
#include "schedule/browse/SchedBrowse.h"

#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "vocabulary/KindNames.h"

namespace {

// "Set" or "Activity" and the name of a single set or activity; empty for anything else.
CString DescribeActivities(const CDataObjs& objects)
{
    if (objects.GetCount() != 1)
        return CString();
    const CDataObj& only = *objects.GetPtrAt(0);
    CObj* obj = only.m_pObj;
    if (only.GetKind() == kKindSet) {
        const CString name = obj->GetName();
        return name.IsEmpty() ? GetKindName(kKindSet) : GetKindName(kKindSet) + L" " + name;
    }
    // An activity without a short name gives an empty text, which sends DescribeObjects to the
    // counted form; an unnamed set still gives its bare kind name.
    const CString& shortName = obj->GetShortNameRef();
    return shortName.IsEmpty() ? CString() : GetKindName(kKindActivity) + L" " + shortName;
}

}  // namespace

CSchedBrowse::CSchedBrowse(int objectKind, const CDataObjs& objects, const CDataObjs& mainSet)
    : m_objectKind(objectKind), m_objects(objects)
{
    m_filter.m_days = mainSet;
}

CSchedBrowse::CSchedBrowse(const CDataObjs& objects, const CString& title) : m_title(title), m_objects(objects) {}

CSchedBrowse::CSchedBrowse(int objectKind, const CDataObjs& objects, const CSchedFilter& filter)
    : m_objectKind(objectKind), m_objects(objects), m_filter(filter)
{
}

CSchedBrowse::CSchedBrowse(const CSchedBrowse& other) : CDataStringOwner()
{
    *this = other;
}

// Copies member by member, so a new member must be added here to reach copies and history entries.
// The history and its position, the saved selection, the scroll position and the reference count
// keep this browse's own values.
CSchedBrowse& CSchedBrowse::operator=(const CSchedBrowse& other)
{
    if (&other == this)
        return *this;
    m_title = other.m_title;
    m_selection = other.m_selection;
    m_viewKind = other.m_viewKind;
    m_objectKind = other.m_objectKind;
    m_selections = other.m_selections;
    m_objects = other.m_objects;
    m_filter = other.m_filter;
    m_subtitle = other.m_subtitle;
    m_groupFlag = other.m_groupFlag;
    m_firstLists = other.m_firstLists;
    m_secondLists = other.m_secondLists;
    m_optionsFlag = other.m_optionsFlag;
    m_optionsSetting = other.m_optionsSetting;
    m_printed = other.m_printed;
    // Copies the contents, so each browse owns its export data. Data already here is refilled in
    // place, and pointers from GetExportData then stay valid.
    if (other.m_exportData != nullptr)
        GetExportData(true)->CopyFrom(*other.m_exportData);
    else
        m_exportData.reset();
    m_rowValues = other.m_rowValues;
    m_browseDays = other.m_browseDays;
    m_lessonArrays = other.m_lessonArrays;
    m_values = other.m_values;
    m_owner = other.m_owner;
    m_displayFlags = other.m_displayFlags;
    m_displayFlag = other.m_displayFlag;
    m_exportFlag = other.m_exportFlag;
    m_oneObjectLayout = other.m_oneObjectLayout;
    m_value = other.m_value;
    m_schedules = other.m_schedules;
    return *this;
}

void CSchedBrowse::Release()
{
    // The count starts at 0, so a holder calls AddRef before its matching Release.
    if (--m_refCount > 0)
        return;
    // The owner may show another browse by now, so its pointer is cleared only while it still
    // names this one.
    if (m_owner != nullptr && m_owner->m_pCurrentBrowse == this)
        m_owner->m_pCurrentBrowse = nullptr;
    delete this;
}

bool CSchedBrowse::IsSame(const CSchedBrowse& other, bool ignoreOwner) const
{
    // A missing owner matches any owner, so two browses that both equal a third, ownerless one may
    // still differ from each other.
    return m_viewKind == other.m_viewKind && m_objectKind == other.m_objectKind
        && m_selections[0] == other.m_selections[0] && m_selections[1] == other.m_selections[1]
        && m_oneObjectLayout == other.m_oneObjectLayout && m_objects == other.m_objects && m_filter == other.m_filter
        && m_subtitle == other.m_subtitle
        && (ignoreOwner || m_owner == other.m_owner || m_owner == nullptr || other.m_owner == nullptr);
}

CString CSchedBrowse::DescribeObjects(int kind, const CDataObjs& objects, int propId, int maxObjects)
{
    if (kind == -1)
        kind = objects.IsEmpty() ? -1 : objects.GetPtrAt(0)->GetKind();
    if (kind == kKindActivity) {
        const CString text = DescribeActivities(objects);
        return text.IsEmpty() ? FormatKindCount(objects.GetCount(), kind, false, CString(), CString()) : text;
    }
    // With the limit of 3 that GetText passes, three objects are named and four are counted.
    if (objects.GetCount() > maxObjects)
        return FormatKindCount(objects.GetCount(), kind, false, CString(), CString());
    CString text = objects.Format(CObjTextFormat().SetPropIds(propId, kPropName));
    const int firstKind = objects.IsEmpty() ? -1 : objects.GetPtrAt(0)->GetKind();
    // Groups or subjects may be listed for their students or teachers: a group 7A under the
    // student kind reads as 7A, a dash and the plural name of the student kind.
    if (firstKind == kKindGroup || firstKind == kKindSubject) {
        if (kind == kKindStudent)
            text += L" - " + GetKindPluralName(kKindStudent);
        else if (kind == kKindTeacher)
            text += L" - " + GetKindPluralName(kKindTeacher);
    }
    return text;
}

CString CSchedBrowse::GetTitle(int propId, int maxObjects) const
{
    if (!m_title.IsEmpty())
        return m_title;
    CString title = DescribeObjects(m_objectKind, m_objects, propId, maxObjects);
    if (!m_subtitle.IsEmpty())
        title += L" - " + m_subtitle;
    return title;
}

CString CSchedBrowse::GetText() const
{
    return GetTitle(kPropName, 3);
}

const CSchedLessonArray* CSchedBrowse::FindBrowseDay(const CDataObj& obj, int& firstRow) const
{
    // The size check covers rows that are not built or were reset. firstRow is written only when
    // the object has an entry in m_browseDays.
    const int index = m_filter.m_days.FindEqual(obj);
    if (index < 0 || index >= static_cast<int>(m_browseDays.size()))
        return nullptr;
    const CSchedBrowseDay& day = m_browseDays[static_cast<size_t>(index)];
    firstRow = day.m_firstRow;
    return day.m_lessons.get();
}

int CSchedBrowse::GetLastRow() const
{
    // A last object starting at row 4 with 3 rows ends at row 6.
    return m_browseDays.empty() ? 0 : m_browseDays.back().m_firstRow + m_browseDays.back().m_rowCount - 1;
}

int CSchedBrowse::FindDayOfRow(int row) const
{
    for (size_t i = 0; i < m_browseDays.size(); ++i) {
        const CSchedBrowseDay& day = m_browseDays[i];
        // The end is exclusive, so adjoining objects share no row and an object with 0 rows
        // matches none.
        if (row >= day.m_firstRow && row < day.m_firstRow + day.m_rowCount)
            return static_cast<int>(i);
    }
    return -1;
}

void CSchedBrowse::ResetBrowseDays()
{
    // This gives up the holds on the lesson times, so pointers from FindBrowseDay are not to be
    // used afterwards.
    m_browseDays.clear();
    m_lessonArrays.fill(nullptr);
}

void CSchedBrowse::SaveSelection(std::shared_ptr<const CGridCellRanges> selection)
{
    // The selection goes into the history entry's own member; this browse's m_savedSelection stays
    // as it was.
    if (m_history && m_historyPos >= 0 && m_historyPos < static_cast<int>(m_history->size()))
        (*m_history)[static_cast<size_t>(m_historyPos)]->m_savedSelection = std::move(selection);
}

void CSchedBrowse::PushHistory()
{
    if (!m_history)
        m_history = std::make_unique<std::vector<std::unique_ptr<CSchedBrowse>>>();
    std::vector<std::unique_ptr<CSchedBrowse>>& history = *m_history;
    const int current = m_historyPos >= 0 ? m_historyPos : (history.empty() ? -1 : 0);
    // Only what IsSame compares counts here: a browse that differs just in its fixed title or
    // display flags adds no entry.
    if (current >= 0 && history[static_cast<size_t>(current)]->IsSame(*this, true))
        return;
    const int next = current + 1;
    if (current >= 0 && next < static_cast<int>(history.size()) && history[static_cast<size_t>(next)]->IsSame(*this, true)) {
        m_historyPos = next;
        return;
    }
    // Entries ahead are kept, not cut off: with A, B, C and B current, pushing D gives A, B, D, C
    // and position 2.
    const int at = m_historyPos >= 0 ? m_historyPos + 1 : static_cast<int>(history.size());
    // The vector owns the copy outright, so entries are not counted with AddRef and Release.
    history.insert(history.begin() + at, std::make_unique<CSchedBrowse>(*this));
    m_historyPos = at;
    if (static_cast<int>(history.size()) <= kMaxHistory)
        return;
    // Drop the far end: the oldest unless the current entry is among the first ten.
    if (m_historyPos > 9) {
        // Removing the front shifts the entries down by one, so the position follows: 20 becomes
        // 19.
        history.erase(history.begin());
        --m_historyPos;
    } else {
        // The current entry lies at 9 or below and the last at 20, so the current one is not
        // dropped.
        history.pop_back();
    }
}

const CSchedBrowse* CSchedBrowse::GetHistoryEntry(int index) const
{
    return index >= 0 && index < GetHistoryCount() ? (*m_history)[static_cast<size_t>(index)].get() : nullptr;
}

CSchedBrowseExportData* CSchedBrowse::GetExportData(bool create)
{
    if (create && m_exportData == nullptr)
        m_exportData = std::make_unique<CSchedBrowseExportData>();
    return m_exportData.get();
}
