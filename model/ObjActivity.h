#pragma once
// The activity, object kind 6: one lesson or other recurring meeting. It names the resources that
// take part (teachers with their roles, subjects, groups, students, rooms with a start and an end
// room, equipment), how much of it is planned, how long one occurrence lasts and when it may take
// place. Its set, when it has one, is its only parent; its own activity list holds itself.
//
// Every change of a resource list goes through ApplyRefs, which keeps the derived state of the named
// objects in step: their activity lists, the subject-group links and their per-term planned
// quantities. Each change goes take out, change, put back. An activity outside a collection, or of
// the daily changes, keeps none of it; a deleted one keeps no links.

#include "foundation/data/DataArrayMapped.h"
#include "foundation/data/DataDecimal.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/ListRows.h"
#include "model/Obj.h"
#include "model/SchedFilter.h"
#include "model/quantities/ObjQuantity.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

class CDataObjStr;
class CObjProperty;
class CDataTree;
class CObjInstitution;
class CObjSet;
class CSchedCellObjects;

class CObjActivity : public CObj {
public:
    // Mode bits of a list's flag word.
    enum : WORD {
        kListFixed = 0x1,   // takes place with every listed object, which counts its quantity
        kListChoice = 0x2,  // one of the listed objects per occurrence
        kListOpen = 0x10,   // objects outside the list may be taken
    };

    // With an empty reference, no set. The activity joins the set's children.
    explicit CObjActivity(const CDataObj& set);
    // The values of the other activity, without a set and with an empty own activity list.
    CObjActivity(const CObjActivity& other);
    CObjActivity& operator=(const CObjActivity&) = delete;
    // Takes no link and no quantity out of other objects.
    ~CObjActivity() override = default;

    // Copies the values, the resource lists (through ApplyRefs) and the extra properties; not the
    // name, colour, departments and other base values, nor the set, the per-group student maxima.
    void CopyFrom(const CObjActivity& other);

    // Activities of the daily changes are stored apart from the others.
    int GetCollectionKey() const override;
    // The short key.
    const CString& GetShortNameRef() override;
    // Records the change, moves the activity, tells the views (operation 27) when asked, and marks
    // the old set deleted once no live activity is left in it.
    void SetParents(const CDataObjs& parents, bool notify) override;

    // The list of a kind 0 to 7 (6: the own activity list; 7: the set); for any other kind one
    // empty list, the same for every caller and thread.
    const CDataObjs& GetRefs(int kind) const;
    // Kinds 0 to 7 as GetRefs; the teacher roles fill out with their teachers, role bits cleared;
    // any other kind returns out as it came.
    const CDataObjs& GetRefsOrRole(int kind, CDataObjs& out) const;
    // Readied a few lessons before filing reads them: the reference lists, far from the object's start,
    // and in a later step, once they are at hand, the first references each holds.
    void PrefetchRefs() const;
    void PrefetchRefObjects() const;
    // With count: *count gets the number of references of the kind. Else with index: *ref gets the
    // reference at *index (the single reference of kinds 6, 7, 37 and 38), the empty one past the
    // end. Else the references themselves, the assistants and observers without role bits. Any
    // other kind leaves *count and *ref as they were and lists nothing.
    CDataObjs AccessRefs(int kind, int* count, int* index, CDataObj* ref) const;
    // Replaces a kind's list (0 to 5) or a role's part of the room or teacher list with the list's
    // references of that object kind, sorted, and the list's flag word; the derived state follows.
    // The list may be one of the activity's own. Other kinds change nothing.
    void ApplyRefs(int kind, const CDataObjs& list);
    // ApplyRefs of the list joined by the current references of the kind, the list's first.
    void AddRefs(int kind, CDataObjs list);
    // ApplyRefs without the deleted objects, when the kind's list holds any.
    void RemoveDeletedRefs(int kind);

    // The occurrence filter that governs the activity: for kind 7 its set's while it has one, else
    // its own.
    CSchedFilter& GetOccurrenceFilter(int kind);
    // The set, or when none the set of the source activity, or null.
    CObjSet* GetEffectiveSet();
    // Whether the referenced activity has the same effective set, which goes to *set when asked.
    bool IsInSameSet(const CDataObj& other, CObjSet** set);
    // Lets the open undo step remember the activity's cells on the day, or on each of the days.
    void RecordDayChange(const CDataObj& day);
    void RecordDaysChange(const CDataObjs& days);

    // Quantity, length and span as the user reads and writes them: minutes, or periods (the length less
    // one); a quantity of 0 is unlimited ("∞").
    CString GetLengthText();    // empty for 0; periods as "3", or "3-5" for a range
    CString GetSpanText();      // empty for one day
    CString GetQuantityText();
    // Each reads the text in minutes or periods and switches the activity to that unit; a length beyond
    // the quantity, or a change of unit, makes the quantity unlimited, and a quantity that the length no
    // longer fits sets the length. asTime reads a text without a colon as a duration.
    void SetLengthText(const CString& text, bool asTime);
    void SetQuantityText(const CString& text, bool asTime);
    // Below 1, or without leading digits, is 1.
    void SetSpanText(const CString& text);
    // The planned quantity in minutes, or as a count.
    CObjQuantity GetQuantity() const;
    // The planned quantity for a term the activity takes place in (no term: for an activity that names
    // none), else zero; the fourth figure is -1 for an activity not for scheduling. The map is not read.
    void GetObjQuantity(CObjQuantity& out, int map, const CDataObj& term) override;
    // The collection's unit, but time (1) in place of 0 for an activity in minutes with a length or quantity.
    int GetQuantityUnit() override;

    // The own type and level texts, else those of the subjects, in subject order.
    void GetTypes(CDataObjStrs& out);
    void GetLevels(CDataObjStrs& out);
    // A list equal to the current one changes nothing.
    void SetTypesText(const CString& text);
    void SetLevelsText(const CString& text);
    // Whether the types share a text with the institution's list of extracurricular, or of not for
    // scheduling, types, read at each call; texts compare exactly. False for no types.
    static bool IsExtracurricularType(const CDataObjStrs& types);
    static bool IsNotForSchedulingType(const CDataObjStrs& types);
    // The possible values of the collection's type property that the extracurricular list does not
    // hold, joined by ", ".
    static CString GetCurricularTypeNames(const CObjs& activities);
    // By the own types alone when there are any, else true when any subject is.
    bool IsExtracurricular();
    bool IsNotForScheduling();

    // Property access. The resource lists, their role parts, the types and the quantity texts are set
    // through their own setters; the quantity, the terms, the deleted mark and the set move the planned
    // quantities. Each change records its undo mask and tells the views (operation 26).
    void* GetMemberPtr(int propId) override;
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) override;
    void SetPropertyValue(CObjProperty value) override;
    void OnPropertyChanged(int propId) override;
    bool HasContent() override;  // any resource named, deleted ones too
    // The institution's, in a collection.
    CString GetEmail() override;
    CString GetPhone() override;
    CString GetTelegramChannel() override;
    // Empty, or a choice or open list; the role kinds ask their whole list.
    bool IsRefsOpen(int kind) const;
    // IsRefsOpen of a kind whose list is the one given, for a caller that holds the list already.
    static bool IsOpenList(const CDataObjs& list);
    bool IsChoiceList(int kind) const;
    // The short name and the section joined, entered in the name index unless deleted.
    void UpdateShortKey();
    // What is not for scheduling, then what is extracurricular, sorts after the rest.
    int CompareSpecial(CObj* other) override;
    // A copy of the daily changes sorts where its source activity sorts.
    int CompareTo(CObj* other) override;
    // Against a set, as the set orders against the activity.
    int CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast) override;

    // The activity's text: the parts that the columns of the activities tree show, or without columns its
    // groups, students, subjects, teachers, rooms and equipment; the objects shown by nameProp, the part of
    // leaveOutKind (0 to 5, -1 none) left out. withQuantity adds the quantity texts.
    CString Describe(bool withQuantity, int leaveOutKind, int nameProp);
    // The first text, "-" and the second when both are there; else the first.
    static CString JoinWithDash(const CString& first, const CString& second);

    // Derived state in the named objects, for kind 0 to 5 or -1 for all six. Each does nothing
    // outside a collection or for an activity of the daily changes.
    // The planned quantity in per-term map 0 or 1, once per term (the empty term without terms), of
    // every object of the fixed lists and of their ancestors; nothing also for a deleted activity or
    // one without a quantity.
    void UpdateTermQuantities(int map, int kind, bool add);
    // Map 1 by the activity; map 0 by the activity, or by its set when the set counts once.
    void UpdatePlannedQuantities(int kind, bool add);
    // The activity in the activity lists of the objects: m_activitiesTagged for a choice or open list,
    // m_activities for a fixed one.
    void UpdateBackLinks(int kind, bool add);
    // The activity's groups in its subjects' group lists, and its subjects in its groups' subject
    // lists. Each activity's link counts once, so a pair stays linked while any activity links it.
    void RemoveGroupsFromSubjects();
    void RemoveSubjectsFromGroups();
    void AddGroupsToSubjects();
    void AddSubjectsToGroups();
    // The objects whose planned quantities count the activity: those of the fixed lists of the kind
    // (-1: kinds 0 to 5) and their ancestors, each once.
    CDataObjs CollectCountedRefs(int kind) const;

    CDataObjs m_teachers;  // role bits OBJREF_ASSISTANT, OBJREF_OBSERVER; neither: a main teacher
    CDataObjs m_subjects;
    CDataObjs m_groups;
    CDataObjs m_students;
    CDataObjs m_rooms;  // OBJREF_START_ROOM, OBJREF_END_ROOM, both on one room allowed
    CDataObjs m_equipment;
    int m_manualStudents = 0;       // students counted without being named
    int m_maxStudents = 0;          // 0: no maximum
    int m_maxStudentsMale = -1;     // -1: no maximum; 0 admits none
    int m_maxStudentsFemale = -1;
    CDataObjs m_maxStudentsPerGroup;  // each group's quantity is the most students taken from it
    int m_quantity = 0;   // minutes, or periods; 0: unlimited
    int m_length = 0;     // minutes, or periods less one (0 is one period)
    int m_lengthMax = 0;  // a range only when above m_length
    bool m_inMinutes = true;
    int m_span = 1;  // days one occurrence spans
    CSchedFilter m_occurrence;
    bool m_isChange = false;  // of the daily changes
    CDataObj m_sourceActivity;
    CDataObjStrs m_types;   // empty: the subjects' types
    CDataObjStrs m_levels;  // empty: the subjects' levels
    CString m_strSection;
    // The short name and the section joined by "-", or the short name alone: the activity's second
    // key in the name index.
    CString m_strShortKey;
    CString m_strLink;
    CString m_strEmployer;
    bool m_online = false;
    CDataDecimal m_units;
    // The row that shows it in each list window; only the lists read it, and it is neither saved,
    // copied nor compared.
    CListRows m_listRows;

private:
    // The list of a resource kind 0 to 5, or null.
    CDataObjs* FindResourceList(int kind);
    // The references of a kind as AccessRefs selects them, role bits kept; false for a kind without.
    bool SelectRefs(int kind, CDataObjs& out) const;
    CObjSet* GetSet() const;
    // The institution of the collection, or null.
    CObjInstitution* GetSchool() const;
    // In a collection, into the open undo step.
    void RecordChange(int changeMask);
    // RecordChange, and the property's value before the change.
    void RecordChange(int changeMask, int propId);
    // Whether the named objects hold links to the activity.
    bool KeepsLinks();
    // The derived state of the kind's objects (-1: of all), taken out before a change and put back
    // after it.
    void TakeOutDerivedState(int kind);
    void PutBackDerivedState(int kind);
    // The activity lists and the subject-group links of the kind's objects.
    void UpdateLinks(int kind, bool add);
    // The kinds whose planned quantities a change of the kind's list moves: all when the list decides
    // whether the activity is for scheduling.
    int QuantityScope(int kind) const;
    // Out of the name index while the short key may change.
    template <class Change>
    void ReindexName(Change change);

    // Minutes or periods: the planned quantities move with the unit.
    void SetInMinutes(bool inMinutes);
    // ParseLengthText as the institution counts.
    int ReadQuantityText(const CString& text, bool asTime, bool& inMinutes, bool minusOne, int* upperEnd) const;
    // A quantity that the length fits: none, or at least the length (more than it in periods).
    bool IsQuantityConsistent() const;
    void SetIntValue(int propId, int value);
    // The resource-list, type and quantity-text ids; false for the others.
    bool SetThroughSetter(const CObjProperty& value);
    // Records for undo and tells of the change, unless the text gives the list it has.
    void SetTextList(CDataObjStrs& list, int propId, const CString& text);
    // The subjects' type or level texts, in subject order.
    void AddSubjectTexts(CDataObjStrs& out, CDataObjStrs (CObjInstitution::*texts)(CObj&));
    bool IsOfType(bool (*test)(const CDataObjStrs&));

    // The kind's objects by nameProp, at most two named.
    CString FormatRefs(int kind, int nameProp) const;
    CString DescribeByColumns(const CDataTree& tree, bool withQuantity, int leaveOutKind, int nameProp);
    void UpdateSubjectGroupLinks(const CDataObjs& holders, const CDataObjs& linked, bool add);

    // Relations and membership. None of these change anything.
public:
    // An activity without departments of its own lies outside when, for the first of the kinds 0 to 5
    // whose list is not empty, every object of the list does.
    bool IsOutsideDepartment(const CString& department) override;
    bool CheckOutsideDepartment(const CString& department) override;
    // The list names one of the activity's fixed (not open) resources, or the activity itself.
    bool IsIn(const CDataObjs& list) override;
    bool IsRelatedTo(const CDataObjs& list) override;
    // The references of the list that the activity involves, through its fixed lists (any list with
    // force), an ancestor of a listed object, or a counting group of a person. Without out, whether
    // there is one; with out, each is collected.
    bool CollectRelated(const CDataObjs& list, bool force, CDataObjs* out);
    // Whether the object may serve the activity: 0 no; 2 any, for an empty list; the list's flag word
    // for a listed choice; kListOpen when the list is open to others.
    int CanUse(const CDataObj& ref) const;
    // The answers of the list's references joined, or 0 as soon as one is 0 (and for an empty list).
    int CanUseAll(const CDataObjs& list) const;
    // The flag word of the kind's choice list when the object is above one of its choices; else 0.
    int GetChoiceFlags(const CDataObj& ref) const;
    // Whether a student or teacher is in none of the groups (or their ancestors) that list members
    // of the person's kind; *listingFound tells whether any does.
    bool IsOutsideGroups(const CDataObj& person, bool* listingFound);

    // Candidates for open lists. A cell, when given, stands in with its objects for each open list.
    // Each collector adds to out and answers true when it found something, even when the activity's
    // other resources then excluded every candidate; false leaves out as it was.
    // The kind's choice list when it has one that is not empty; else GetRefsByRule.
    bool CopyRefsIfFlagged(int kind, CDataObjs& out, CSchedCellObjects* cell);
    // The collector of kind 0, 2, 4 or 5; false for other kinds.
    bool GetRefsByRule(int kind, CDataObjs& out, CSchedCellObjects* cell);
    // Takes out the references whose own restrictions exclude them (IsIncompatible), in order.
    void FilterCandidates(CDataObjs& list, CSchedCellObjects* cell);
    // The subjects that the students, teachers and rooms take (all of them for a choice list, those
    // common to all for a fixed one), common to the kinds that give any, with their descendants.
    bool CollectCandidateSubjects(CDataObjs& out, CSchedCellObjects* cell);
    // The students of the subjects (and their ancestors) for the activity's terms, and of the groups
    // (and their ancestors): common to both when both give any.
    bool CollectCandidateStudents(CDataObjs& out, CSchedCellObjects* cell);
    // The teachers of the subjects and of the groups, as for the students; when the two have none in
    // common, the group teachers bound to no subject, then the subject teachers bound to no group.
    bool CollectCandidateTeachers(CDataObjs& out, CSchedCellObjects* cell);
    // The rooms common to the equipment's rooms and the subjects' (and their ancestors') rooms.
    bool CollectCandidateRooms(CDataObjs& out, CSchedCellObjects* cell);

    // Filters and person counts.
    // Flag word of a list filter: which criteria an activity must pass.
    enum : int {
        kFilterScheduled = 0x1,     // completely scheduled
        kFilterUnscheduled = 0x2,   // not completely scheduled
        kFilterNoChoice = 0x4,      // a used kind with a choice list has nothing chosen in the kind map
        kFilterOccurs = 0x8,        // the occurrence admits one of the dates
        kFilterNotOccurs = 0x10,    // it admits none
        kFilterCurricular = 0x20,
        kFilterNonCurricular = 0x40,  // extracurricular or not for scheduling
        kFilterAnyTerm = 0x80,      // no term criterion
    };
    // Whether the activity of the main collection passes every criterion of the flags that applies.
    // kindMap (may be null) holds the objects chosen per kind, as a cell keeps them. With viaMessage
    // the scheduled status is computed on the thread of wnd, which gets WM_APP_THREAD_CALL with code
    // while the caller waits: the way a pane's worker asks it of the pane.
    bool PassesFilter(int flags, CDataArrayMapped<int, CDataObjs>* kindMap, const CDataObjs& terms,
                      const CDataObjs& dates, bool viaMessage, HWND wnd, int code);
    // Whether the object's own restrictions exclude it: a subject's allowed students, teachers or
    // rooms, a room's sub-rooms, capacity or allowed subjects, a teacher's maximum of students or
    // allowed subjects and groups, a student's subjects or the same subject in another activity of
    // the same term. A listed choice is always compatible. The out-flags (may be null) tell a reason.
    bool IsIncompatible(const CDataObj& ref, CSchedCellObjects* cell, bool* hasSubObjects, bool* restrictionMismatch);
    // Whether the student may take part: not a deleted one, nor of a gender the activity admits none
    // of, nor one whom IsIncompatible excludes. *named (may be null) tells whether the activity's
    // student list names the student.
    bool TestStudent(const CDataObj& student, bool* named);
    // The most students the activity takes: in all (0: no most) and of each gender (-1: no most).
    struct CStudentQuota {
        int total = 0;
        int male = -1;
        int female = -1;
    };
    CStudentQuota GetStudentQuota() const { return {m_maxStudents, m_maxStudentsMale, m_maxStudentsFemale}; }
    // The persons of the kind taking part: those of list (null: the activity's own), widened for
    // teachers and students by the members of counting groups, and for students the activity's and
    // the groups' unnamed students. The unnamed count is added to *extra, the persons to out.
    int CollectPersons(int kind, const CDataObjs* list, int* extra = nullptr, CDataObjs* out = nullptr);
    // Of a gender (1 male, 2 female; 0 any): named persons only.
    int CountPersons(int kind, int gender, const CDataObjs* list);
    // The per-group maxima whose group holds one of the students (null: the activity's).
    void SelectGroupLimits(CDataObjs& out, const CDataObjs* students);

private:
    // The activity's objects of a kind, or the cell's when the activity leaves the kind open.
    CDataObjs GetRefsOrCell(int kind, CSchedCellObjects* cell) const;
    // Bits 1 (scheduled) and 2 (not) of the scheduled status.
    int GetScheduledStatus(const CDataObjs& terms, const CDataObjs& dates, bool viaMessage, HWND wnd, int code);
    // The students or teachers of the subjects and their ancestors, and of the groups and their
    // ancestors; false when neither gives any.
    bool CollectSubjectAndGroupMembers(int kind, CSchedCellObjects* cell, CDataObjs& bySubject, CDataObjs& byGroup);

    // Scheduled values: what the cells within the selected terms and calendar items (weeks or days) used,
    // next to the plan, with a status written through status. statsMode is the sum mode of the
    // statistics (-1: the activity's own), nameProp the property that names objects in texts. Every
    // output pointer may be null.
public:
    enum : int {
        kScheduledUnplannedDays = -2,  // days were scheduled, none planned; 0 or more: percent of the plan
        kScheduledDiffers = -4,
        kScheduledOpen = -5,  // a choice left open in some cells, or a planned end before the start
        kScheduledAsPlanned = -6,  // or nothing scheduled: nothing to report
    };
    // The objects of a kind 0 to 5, or of a teacher role, that the cells used when the kind's list is
    // open; otherwise the plan (with compute) or nothing. Returns the number of objects.
    int GetScheduledRefs(bool compute, const CDataObjs& terms, const CDataObjs& days, int kind, CDataObjStr* text,
                         CDataObjs* list, int* status, int statsMode, int nameProp, CObjProperty* value);
    // The scheduled days (85), periods, weeks, terms (88), number of days (142), weekdays (187), earliest
    // start (196), latest end (204), first date (226) or last date (227). 1 when statistics were
    // collected, always for 142; else 0. A time or date that the cells do not give has no value.
    int GetScheduledValue(bool compute, const CDataObjs& terms, const CDataObjs& days, int propertyId,
                          CDataObjStr* text, int* status, int statsMode, int nameProp, CObjProperty* value);
    // Over the live activities of the list: the objects used, each once; the total of the counts. The
    // status is never written.
    static int AggregateScheduledRefs(const CDataObjs& activities, bool compute, const CDataObjs& terms,
                                      const CDataObjs& days, int kind, CDataObjStr* text, CDataObjs* list,
                                      int* status, int statsMode, int nameProp, CObjProperty* value);
    // Over the live activities of the list: the lists and weekdays joined, the earliest start or first
    // date and the latest end or last date with that activity's text; the number of days is that of the
    // joined days. Returns the result of the last activity that gave a value; the status stays as it
    // came when none did, except for the number of days.
    static int AggregateScheduledValue(const CDataObjs& activities, bool compute, const CDataObjs& terms,
                                       const CDataObjs& days, int propertyId, CDataObjStr* text, int* status,
                                       int statsMode, int nameProp, CObjProperty* value);
};

inline void CObjActivity::PrefetchRefs() const
{
    // The lists are declared side by side.
    constexpr size_t kLine = 64;
    const auto* const end = reinterpret_cast<const char*>(&m_equipment + 1);
    for (const auto* at = reinterpret_cast<const char*>(&m_teachers); at < end; at += kLine)
        __builtin_prefetch(at);
    __builtin_prefetch(end - 1);
}

inline void CObjActivity::PrefetchRefObjects() const
{
    for (const CDataObjs* list : {&m_teachers, &m_subjects, &m_groups, &m_students, &m_rooms, &m_equipment})
        if (const CDataObj* first = list->GetPtrAt(0); first != nullptr)
            __builtin_prefetch(first);
}

// The kinds whose candidates an activity collects: teachers, rooms, students and subjects.
bool IsRuleKind(int kind);
// GetRefsByRule of every activity of the list into out; whether any found something.
bool AnyActivityRefsByRule(const CDataObjs& list, int kind, CDataObjs& out);
