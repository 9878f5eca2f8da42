// The property values and display texts of a placed lesson, and of the chain from it: what reports, the
// grid, the properties pane, the messages and the exports read of cells.

#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/JoinTexts.h"
#include "model/DayListTexts.h"
#include "model/Obj.h"
#include "model/ObjActivity.h"
#include "model/ObjLesson.h"
#include "model/SchedFilter.h"
#include "model/dates/TimeOfDayText.h"
#include "schedule/cells/SchedCell.h"
#include "schedule/cells/SchedCellStats.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessonArray.h"
#include "vocabulary/KindNames.h"

#include <algorithm>
#include <climits>

namespace {

enum : int {
    kPhraseOnline = 6321,
};

enum : int {
    kRowCell = kKindCell,
    kCellLengthMinutes = 2,  // the form of 277 that shows the minutes as a number
};

// Properties whose value is a list of chosen objects, or a room picked out of one. The test relies
// on the order of the ids: whatever lies between the first choice id and the observers' id counts
// as one.
bool IsChosenListProperty(int propId)
{
    return propId == kPropCellStartRoom || propId == kPropCellEndRoom
        || (propId >= kPropCellChoicesFirst && propId <= kPropChosenObservers);
}

bool IsCellTextProperty(int propId)
{
    return propId == kPropCellType || propId == kPropCellNote || propId == kPropCellLink;
}

short RoomRole(int propId)
{
    return propId == kPropCellStartRoom ? OBJREF_START_ROOM : OBJREF_END_ROOM;
}

// 0 for the main teachers, else the role bit of the chosen assistants or observers.
short TeacherRole(int propId)
{
    return propId == kPropChosenAssistants ? OBJREF_ASSISTANT : propId == kPropChosenObservers ? OBJREF_OBSERVER : 0;
}

// The element of the list that refers to the object, whatever its flags; -1 for none.
int FindObject(const CDataObjs& list, const CObj* obj)
{
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetPtrAt(i)->m_pObj == obj)
            return i;
    }
    return -1;
}

// The list with the role taken off every element that has it, those left without any flag gone.
CDataObjs DropRole(const CDataObjs& list, short role)
{
    // The list's own flags are carried over first, so the result differs from the source only in
    // its elements. An element that never had the role passes unchanged, even with no flag at all.
    CDataObjs kept;
    kept.SetFlags(list.GetFlags());
    for (int i = 0; i < list.GetCount(); ++i) {
        CDataObj ref = *list.GetPtrAt(i);
        if ((ref.m_flags & role) == 0) {
            kept.AddWithFlags(ref, ref.m_flags);
            continue;
        }
        // A room chosen for both start and end keeps its end bit when the start role is dropped
        // and stays in the list. One that had only the start bit comes to 0 and goes.
        ref.m_flags = static_cast<short>(ref.m_flags & ~role);
        if (ref.m_flags != 0)
            kept.AddWithFlags(ref, ref.m_flags);
    }
    return kept;
}

// Each object of the list joins with the role, an element already there taking the role on.
void AddWithRole(CDataObjs& list, const CDataObjs& objects, short role)
{
    for (int i = 0; i < objects.GetCount(); ++i) {
        // An element already in the list keeps its own quantity and gains only the bit. With role
        // 0 its flags stay as they are, and only objects not yet listed are added.
        const CDataObj& ref = *objects.GetPtrAt(i);
        const int at = FindObject(list, ref.m_pObj);
        if (at >= 0)
            list.GetPtrAt(at)->m_flags = static_cast<short>(list.GetPtrAt(at)->m_flags | role);
        else
            list.AddWithFlags(CDataObj(ref.m_pObj, ref.m_qty, role), role);
    }
}

// The three built-in texts come from their own getters, and any other id is looked up as a user
// property. Callers therefore test the id before they come here.
CString CellText(const CSchedCell& cell, int propId)
{
    switch (propId) {
    case kPropCellType:
        return cell.GetType();
    case kPropCellNote:
        return cell.GetText();
    case kPropCellLink:
        return cell.GetLink();
    default:
        return cell.GetUserProperty(propId).Format(g_DefaultTextFormat);
    }
}

// The number the document gives the cell, which need not be the one stored in it. Without a
// document the stored number is the answer.
int DocumentSequenceNumber(const CSchedCell& cell)
{
    CSchedDocument* document = GetSchedDocument();
    return document != nullptr ? document->GetSequenceNumber(cell) : cell.GetSequenceNumber();
}

// The first cell's range lies within its lessons, and every cell behind it covers the same lessons of
// the same lesson times. With text, the walk goes on to name all the cells' periods.
bool ArePeriodsUniform(const CSchedCell& first, CString* text)
{
    CSchedLessonArrayHold lessons;
    int firstIndex = 0;
    int lastIndex = -1;
    bool covered = false;
    // Fails before the walk, so the text is left untouched when the first cell has no lessons or
    // reaches beyond them.
    if (!first.FindLessons(lessons, firstIndex, lastIndex, &covered) || !covered)
        return false;
    CSchedFilter periods;
    bool uniform = true;
    for (const CSchedCell* cell = &first; cell != nullptr; cell = cell->m_next) {
        // Starts out as the first cell's own result, so that cell passes the comparison below
        // without a second lookup. For the others FindLessons replaces all three values.
        CSchedLessonArrayHold theirs = lessons;
        int from = firstIndex;
        int to = lastIndex;
        const bool found = cell == &first || cell->FindLessons(theirs, from, to);
        if (found && text != nullptr)
            periods.m_periods.AddArray(theirs->GetPeriods(from, to));
        // The lesson arrays must be the same as well as the indexes, since equal indexes in two
        // arrays can mean different times. Without text the first mismatch settles the answer;
        // with text the walk goes on, because later cells still add their periods.
        if (!found || theirs != lessons || from != firstIndex || to != lastIndex) {
            uniform = false;
            if (text == nullptr)
                return false;
        }
    }
    if (text != nullptr)
        *text = periods.FormatPeriods();
    return uniform;
}

// A lesson by its period's name, a grid row by its own.
CString LessonName(const CSchedLesson& lesson)
{
    const CObjLesson* period = lesson.GetPeriod();
    return period != nullptr ? period->m_strName : lesson.m_strName;
}

// The first and the last of the lessons that the range overlaps, "first-last" when they differ.
CString PeriodRangeText(const CSchedCell& cell, const CSchedTime& range)
{
    CSchedLessonArrayHold lessons;
    int first = 0;
    int last = -1;
    // The range is handed over for the lookup, so one wider than the cell, such as the span of a
    // whole chain, can be named too. Nothing found gives an empty text.
    if (!cell.FindLessons(lessons, first, last, nullptr, &range))
        return CString();
    const CString name = LessonName((*lessons)[first]);
    return first == last ? name : name + L"-" + LessonName((*lessons)[last]);
}

// The periods that the document's statistics count for the cell; empty without a document or filler.
CString CountedPeriodsText(const CSchedCell& cell)
{
    CSchedDocument* document = GetSchedDocument();
    CSchedStatsFiller* filler = document != nullptr ? document->GetStatsFiller() : nullptr;
    CString text;
    if (filler != nullptr)
        text.Format(L"%d", CountCellPeriods(cell, *filler));
    return text;
}

CObjTextFormat FormatFor(const CSchedCell::TextQuery& query, int propId)
{
    // Works on a copy, so the format that the query points to is not changed by setting the
    // property here.
    CObjTextFormat format = query.format != nullptr ? *query.format : CObjTextFormat();
    return format.SetPropIds(propId, kPropName);
}

}  // namespace

// Answers from the cell where the property belongs to it and passes the rest to the activity. The
// result is written to out and also returned, so a call can stand inside a comparison, as in
// IsPropertyUniform.
CObjProperty& CSchedCell::GetPropertyValue(CObjProperty& out, int propId) const
{
    if (propId >= kPropFirstExtra) {
        // A user property without a value on the cell does not end the search: it falls through to
        // the activity below, so the cell's value overrides the activity's.
        if (CObjProperty user = GetUserProperty(propId); user.HasValue()) {
            out = user;
            return out;
        }
    } else if (IsCellTextProperty(propId)) {
        out = CObjProperty(propId, CObjPropertyValue(CellText(*this, propId)));
        return out;
    } else if (propId == kPropCellManualSeqNum) {
        // This is the number stored in the cell, not the one the document counts, which
        // DocumentSequenceNumber yields.
        out = CObjProperty(propId, CObjPropertyValue(GetSequenceNumber()));
        return out;
    } else if (propId == kPropCellStartRoom || propId == kPropCellEndRoom) {
        // Having no chosen room gives a value that holds an unset object, unlike the kinds below,
        // where a missing choice gives a property without a value.
        const CDataObj* room = GetChosenRoom(RoomRole(propId));
        out = CObjProperty(propId, CObjPropertyValue(room != nullptr ? *room : CDataObj()));
        return out;
    } else if (propId >= kPropCellChoicesFirst && propId <= kPropCellChoicesLast) {
        // The ids of this block follow the object kinds, so the distance from the first is the
        // kind: first + 2 stands for kind 2. SetPropertyValue reckons the same way.
        const int kind = propId - kPropCellChoicesFirst;
        out = HasChoice(kind) ? CObjProperty(propId, CObjPropertyValue(GetChoices(kind))) : CObjProperty(propId, nullptr);
        return out;
    } else if (propId >= kPropChosenMainTeachers && propId <= kPropChosenObservers) {
        out = CObjProperty(propId, CObjPropertyValue(GetChosenTeachers(TeacherRole(propId))));
        return out;
    }
    // Also reached by user properties that the cell lacks. Only a cell without an activity ends
    // with a property without a value.
    if (CObjActivity* activity = GetActivity(); activity != nullptr)
        return activity->GetPropertyValue(out, propId);
    out = CObjProperty(propId, nullptr);
    return out;
}

// Writes only what the cell itself holds; an id that matches no branch changes nothing, and
// nothing is passed on to the activity. Roles are set by reading the whole choice of the kind,
// changing it and storing it again, so that the other roles survive.
void CSchedCell::SetPropertyValue(const CObjProperty& value)
{
    const int propId = value.GetPropertyId();
    if (propId >= kPropFirstExtra) {
        SetUserProperty(value);
    } else if (IsCellTextProperty(propId)) {
        const CString text = value.Format(g_DefaultTextFormat);
        if (propId == kPropCellType)
            SetType(text);
        else if (propId == kPropCellNote)
            SetText(text);
        else
            SetLink(text);
    } else if (propId == kPropCellStartRoom || propId == kPropCellEndRoom) {
        const short role = RoomRole(propId);
        // The previous holder of the role must lose it before the new room takes it on, or two
        // rooms would carry the same role.
        CDataObjs rooms = DropRole(GetChoices(kKindRoom), role);
        // Only the first object given is used, as each role has one room. An empty value just
        // takes the role away and leaves the other rooms chosen.
        const CDataObjs given = value.GetRefs();
        if (!given.IsEmpty())
            AddWithRole(rooms, CDataObjs(*given.GetPtrAt(0)), role);
        SetChoices(kKindRoom, rooms);
    } else if (propId >= kPropCellChoicesFirst && propId <= kPropCellChoicesLast) {
        // Here the list replaces the whole choice of the kind, roles included, and a property
        // without a value stores an empty list.
        SetChoices(propId - kPropCellChoicesFirst, value.HasValue() ? value.GetRefs() : CDataObjs());
    } else if (propId >= kPropChosenMainTeachers && propId <= kPropChosenObservers) {
        const short role = TeacherRole(propId);
        CDataObjs teachers = GetChoices(kKindTeacher);
        // Main teachers are marked by the absence of a role bit. DropRole tests for a bit, so with
        // role 0 it would keep every element; the old main teachers are sorted out by KeepFlags
        // instead.
        if (role == 0)
            teachers.KeepFlags(OBJREF_ROLES);
        else
            teachers = DropRole(teachers, role);
        AddWithRole(teachers, value.GetRefs(), role);
        teachers.Sort(true);
        SetChoices(kKindTeacher, teachers);
    }
}

// The declared type of the property decides the shape: the first object of the kind for a single
// reference, the whole list for a list, and no value for other types.
CObjProperty& CSchedCell::GetObjectsProperty(CObjProperty& out, int kind, int propId) const
{
    const int type = GetPropertyValueType(propId);
    if (type == PROP_TYPE_OBJ)
        out = CObjProperty(propId, CObjPropertyValue(GetObjects(kind).GetAt(0)));
    else if (type == PROP_TYPE_OBJS)
        out = CObjProperty(propId, CObjPropertyValue(GetObjects(kind)));
    else
        out = CObjProperty(propId, nullptr);
    return out;
}

// Compares each later cell of the chain with this one, so a chain of one cell mostly passes. Block
// colour, periods and days are settled first, and they alone fill the text; for other properties
// it stays as the caller left it. The rest compares values taken from this cell once before the
// loop.
bool CSchedCell::IsPropertyUniform(int rowType, int propId, CString* text, bool compareRemoved) const
{
    if (propId == kPropCellBlockColor) {
        // Cells that are not blocked are passed over, at the start and in between. A chain with no
        // blocked cell is uniform and gets no text.
        const CSchedCell* first = this;
        while (first != nullptr && !first->IsBlocked())
            first = first->m_next;
        if (first == nullptr)
            return true;
        // Set before the comparison, so the caller has the first blocked cell's colour even when
        // the answer is false.
        if (text != nullptr)
            text->Format(L"%d", first->GetColor());
        for (const CSchedCell* cell = first->m_next; cell != nullptr; cell = cell->m_next) {
            if (cell->IsBlocked() && cell->GetColor() != first->GetColor())
                return false;
        }
        return true;
    }
    if (propId == kPropCellPeriods)
        return ArePeriodsUniform(*this, text);
    if (propId == kPropCellDays) {
        CDataObjs days(m_time.m_obj);
        for (const CSchedCell* cell = m_next; cell != nullptr; cell = cell->m_next) {
            // The early exit is open only when no text is wanted, since the text has to list the
            // days of all cells, the differing ones included.
            if (text == nullptr && !cell->m_time.m_obj.IsSame(m_time.m_obj))
                return false;
            days.Add(cell->m_time.m_obj);
        }
        if (text != nullptr)
            *text = FormatDateList(days, false, false, 0);
        return days.GetCount() == 1;
    }
    CObjProperty mine;
    GetPropertyValue(mine, propId);
    const int sequenceNumber = propId == kPropCellSeqNum ? DocumentSequenceNumber(*this) : 0;
    // What is left over once the cell's own properties are ruled out: values that come from the
    // activity or its objects. What gets compared for them depends on the row type.
    const bool ofObjects = !IsChosenListProperty(propId) && propId != kPropCellSeqNum && propId != kPropCellStartTime
        && propId != kPropCellEndTime && !IsCellTextProperty(propId);
    // Such a property has nothing to be read from without an activity, so even a single blocked
    // cell is not uniform here.
    if (ofObjects && GetActivity() == nullptr)
        return false;
    const bool ofResources = ofObjects && rowType >= kKindTeacher && rowType <= kKindLastResource;
    const CString myText = IsCellTextProperty(propId) ? CellText(*this, propId) : CString();
    const CDataObjs myObjects = ofResources ? GetObjects(rowType) : CDataObjs();
    const CDataObj mySet = ofObjects && rowType == kKindSet ? GetActivity()->GetParent() : CDataObj();
    CObjProperty mySetValue;
    // The set's value is read once, ahead of the loop. An activity without a set leaves it unread,
    // and the loop compares it only when both cells have one.
    if (mySet.IsSet())
        mySet.m_pObj->GetPropertyValue(mySetValue, propId);
    for (const CSchedCell* cell = m_next; cell != nullptr; cell = cell->m_next) {
        if (IsChosenListProperty(propId)) {
            CObjProperty theirs;
            // A blocked cell further on breaks uniformity even if its list would be equal.
            if (cell->GetActivity() == nullptr || !(cell->GetPropertyValue(theirs, propId) == mine))
                return false;
        } else if (propId == kPropCellSeqNum) {
            if (DocumentSequenceNumber(*cell) != sequenceNumber)
                return false;
        } else if (propId == kPropCellStartTime || propId == kPropCellEndTime) {
            const bool start = propId == kPropCellStartTime;
            if ((start ? cell->m_time.m_start : cell->m_time.m_end) != (start ? m_time.m_start : m_time.m_end))
                return false;
        } else if (IsCellTextProperty(propId)) {
            if (CellText(*cell, propId) != myText)
                return false;
        } else {
            CObjActivity* activity = cell->GetActivity();
            if (activity == nullptr)
                return false;
            if (ofResources) {
                // For resources the objects themselves are compared, not the property asked for:
                // two teachers with the same name still differ. On request, the objects removed
                // against the planned lesson must agree as well.
                if (!(cell->GetObjects(rowType) == myObjects)
                    || (compareRemoved && !cell->HasSameRemovedObjects(*this, rowType)))
                    return false;
            } else if (rowType == kKindActivity) {
                CObjProperty theirs;
                if (!(activity->GetPropertyValue(theirs, propId) == mine))
                    return false;
            } else if (rowType == kKindSet) {
                const CDataObj theirSet = activity->GetParent();
                // Two activities that both lack a set count as alike; one with and one without do
                // not. Past this test one check of mySet covers both sides.
                if (mySet.IsSet() != theirSet.IsSet())
                    return false;
                CObjProperty theirs;
                if (mySet.IsSet() && !(mySetValue == theirSet.m_pObj->GetPropertyValue(theirs, propId)))
                    return false;
            }
        }
    }
    return true;
}

// Texts of the cell row come first, then the counts of persons, and whatever remains is a list of
// objects in the query's format. Each part returns by itself, so the order of the tests matters.
// The count is filled only by the object list and stays 0 for the others.
CString CSchedCell::GetPropertyText(int rowType, int propId, const TextQuery& query) const
{
    if (query.count != nullptr)
        *query.count = 0;
    // The loops below run until this pointer. For a single cell it is the next one, so they make
    // one pass; for the whole chain it is null.
    const CSchedCell* const end = query.wholeChain ? nullptr : m_next;
    if (rowType == kRowCell) {
        if (propId >= kPropFirstExtra || IsCellTextProperty(propId)) {
            CDataObjStrs texts;
            for (const CSchedCell* cell = this; cell != end; cell = cell->m_next) {
                if (const CString text = CellText(*cell, propId); !text.IsEmpty())
                    texts.Add(text);
            }
            return texts.Format(g_DefaultTextFormat);
        }
        if (propId == kPropCellSeqNum) {
            int smallest = INT_MAX;
            int largest = INT_MIN;
            for (const CSchedCell* cell = this; cell != end; cell = cell->m_next) {
                // Numbers of different activities do not form a range, so only cells with this
                // cell's activity count.
                if (!cell->m_activity.IsSame(m_activity))
                    continue;
                const int number = DocumentSequenceNumber(*cell);
                smallest = std::min(smallest, number);
                largest = std::max(largest, number);
            }
            CString text;
            // One cell without a positive number blanks the whole text: 0 and 4 give nothing,
            // while 3, 5 and 4 give "3-5".
            if (smallest == INT_MAX || smallest <= 0)
                return text;
            if (smallest == largest)
                text.Format(L"%d", smallest);
            else
                text.Format(L"%d-%d", smallest, largest);
            return text;
        }
        if (propId == kPropCellStartTime || propId == kPropCellEndTime || propId == kPropCellLength
            || propId == kPropCellUnits || propId == kPropCellPeriods) {
            // The span runs from the earliest start to the latest end by time of day, breaks
            // included and days ignored. Cells at 480 to 525 and 535 to 580 give 480 to 580, a
            // length of 100 minutes and not 90.
            int start = m_time.m_start;
            int last = m_time.m_end;
            for (const CSchedCell* cell = m_next; cell != end; cell = cell->m_next) {
                start = std::min<int>(start, cell->m_time.m_start);
                last = std::max<int>(last, cell->m_time.m_end);
            }
            if (propId == kPropCellStartTime)
                return FormatTimeOfDay(start, false, true);
            if (propId == kPropCellEndTime)
                return FormatTimeOfDay(last, false, true);
            if (propId == kPropCellLength)
                return FormatDuration(last - start, false);
            if (propId == kPropCellPeriods)
                return PeriodRangeText(*this, CSchedTime(m_time.m_obj, start, last));
            CObjActivity* activity = GetActivity();
            // The form asked for wins, with 0 meaning that none was. Next comes the activity's own
            // unit, and a cell without an activity uses 1, which leads to the duration text.
            const int form = query.lengthForm != 0 ? query.lengthForm
                : activity != nullptr             ? activity->GetQuantityUnit()
                                                  : 1;
            CString text;
            if (form == 0)
                text = CountedPeriodsText(*this);
            else if (form == kCellLengthMinutes)
                text.Format(L"%d", last - start);
            else if (form != 0)
                text = FormatDuration(last - start, false);
            return text;
        }
    }
    // The total of students is turned into the count of the student row, so the block below
    // answers both.
    if (rowType == kKindActivity && propId == kPropActivityStudentsTotal) {
        rowType = kKindStudent;
        propId = kPropCount;
    }
    if (propId == kPropCount && rowType >= kKindTeacher && rowType <= kKindLastResource) {
        int unnamed = 0;
        CDataObjs persons;
        for (const CSchedCell* cell = this; cell != end; cell = cell->m_next) {
            if (CObjActivity* activity = cell->GetActivity(); activity != nullptr) {
                // The cell's own objects are handed over, so the count follows what was chosen for
                // this lesson. Persons without a name are added up as a number, the others
                // gathered in one list over all cells; the result is the sum of both. Cells
                // without an activity add nothing.
                const CDataObjs objects = cell->GetObjects(rowType);
                activity->CollectPersons(rowType, &objects, &unnamed, &persons);
            }
        }
        CString text;
        text.Format(L"%d", unnamed + persons.GetCount());
        return text;
    }
    CDataObjs objects;
    for (const CSchedCell* cell = this; cell != end; cell = cell->m_next)
        objects.AddArray(cell->GetObjects(rowType));
    // When the names would only repeat the excluded list, it is emptied here, before the count and
    // the collected objects are filled, so these show nothing either. A list that differs in part
    // is kept whole.
    if ((propId == kPropName || propId == kPropShortName) && query.exclude != nullptr && objects == *query.exclude)
        objects.RemoveAll(true);
    if (query.count != nullptr)
        *query.count += objects.GetCount();
    if (query.objects != nullptr)
        query.objects->AddArray(objects);
    return objects.Format(FormatFor(query, propId));
}

// One line for a cell: the note and what is blocked for a cell without an activity, otherwise the
// activity's objects by kind, the note and, if asked for, the online mark.
CString CSchedCell::GetDescription(bool withTime, int propId, bool onlineMark) const
{
    CString text;
    if (GetActivity() == nullptr) {
        // A blocked cell without a note shows the name of its kind, so it still has something to
        // be known by.
        const CString note = GetText().IsEmpty() ? GetKindName(kKindBlockedCell) : GetText();
        text = JoinTexts({note, m_blockedFor.Format(g_DefaultTextFormat)});
    } else {
        text = JoinTexts({GetPropertyText(kKindSubject, propId), GetPropertyText(kKindGroup, propId),
                          GetPropertyText(kKindStudent, propId), GetPropertyText(kKindTeacher, propId),
                          GetPropertyText(kKindRoom, propId), GetPropertyText(kKindEquipment, propId), GetText(),
                          onlineMark && IsOnline() ? CDataStringID(kPhraseOnline).GetText() : CString()});
    }
    // The time is put in front only of a text that exists, so an empty description stays empty and
    // callers can test for that.
    if (withTime && !text.IsEmpty())
        text = m_time.FormatWithDay(false) + L": " + text;
    return text;
}
