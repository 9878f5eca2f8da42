#pragma once
// What objects and collections ask of the institution that holds them: its collections, itself as an
// object, its name and identifier indexes, its department restriction, its type, how it counts
// quantities, which calendar items lie in a term, whether a group's members take part in the group's
// activities, how it loads, how often its data changed and which day of its timetable applies to a
// date, the subject-group links that activities keep, the lists, limits and
// enrolments of the objects that activities name, the possible values of schema rows and the wording
// of their captions. The institution is built above the object core and answers for itself; tests
// answer with small ones of their own.

#include "foundation/data/DataObj.h"
#include "platform/mfc/values/String.h"

class COleDateTime;
class CDataObjStrs;
class CDataStringID;
class CDataObjs;
class CDataTree;
class CObj;
class CObjPropertyInfo;
class CObjs;

class CObjInstitution {
public:
    // The collection that holds objects of the kind (39: the saved list settings; 8: the activities of
    // the daily changes, whose items are of kind 6); null when none.
    virtual CObjs* GetObjs(int kind) = 0;
    // The institution as an object of its own: the one before an object added at the top of a tree.
    virtual CObj& GetInstitutionObject() = 0;

    // Enters the object in the name index of its kind under its name and its short name, or takes it
    // out. Callers enter only objects that are not deleted.
    virtual void AddToNameIndex(CObj& obj) = 0;
    virtual void RemoveFromNameIndex(CObj& obj) = 0;
    // Moves the object's entry in the identifier index to the identifier and stores it in the object.
    virtual void SetObjectId(CObj& obj, const CString& id) = 0;
    virtual void RemoveObjectId(CObj& obj) = 0;
    // The next id for a property the user defines: 298 and above, never given twice.
    virtual int NewPropertyId() = 0;

    // The selected departments; empty for no filter.
    virtual const CDataObjStrs& GetDepartmentFilter() const = 0;
    // The department the user works in; empty for none.
    virtual const CString& GetCurrentDepartment() const = 0;
    // The departments offered for an object's department row, and the six set types offered for the
    // default set type; not owned.
    virtual CDataTree* GetDepartmentChoices() = 0;
    virtual CDataTree* GetSetTypeChoices() = 0;
    // The choices of All (1) and Specific (0), and of the break values; not owned.
    virtual CDataTree* GetScopeChoices() = 0;
    virtual CDataTree* GetBreakChoices() = 0;
    // The location types (indoors, outdoors, virtual) offered for a room's type; not owned.
    virtual CDataTree* GetLocationTypeChoices() = 0;

    // Whether the institution is of the school type.
    virtual bool IsCurrentMode() const = 0;
    // Whether it is of the transport type, whose activities have start and end rooms.
    virtual bool IsTransport() const = 0;
    // Whether quantities without a colon are counts of periods rather than lengths of time.
    virtual bool CountsInPeriods() const = 0;
    // Adds to out the weeks and days of the calendar selection that belong to the term (to any term for
    // the empty reference), as the weeks collection finds them.
    virtual void CollectDays(CDataObjs& out, const CDataObjs& calendar, const CDataObj& term) const = 0;
    // Whether the calendar shows more than one week, dated weeks counted.
    virtual bool HasSeveralWeeks() const = 0;
    // The days a stored day list names, dated days made for the dates it holds.
    virtual CDataObjs ParseDayList(const CString& text) = 0;
    // 1 when the group's members of the kind count as taking part in the group's activities.
    virtual int GetGroupCountMode(CObj& group, int memberKind) const = 0;
    // The student that stands for the same person as the teacher, or the teacher for the student (the
    // one with the same short name); null when there is none.
    virtual CObj* GetLinkedPerson(const CObj& person) const = 0;

    // While true, deleted objects are read only as far as their deleted mark and are not registered.
    virtual bool IsDroppingDeleted() const = 0;
    // Some object has a colour of its own.
    virtual void MarkColorsUsed() = 0;

    // A count that moves whenever the institution's data change, so that what was worked out from them
    // can tell when to look again. One without a calendar of its own never moves it.
    virtual int GetChangeCount() const { return 0; }
    // The planned day of the timetable for the date: the generic day that recurs on it, else its dated
    // day (none with genericOnly). Empty when there is none, and without a calendar.
    virtual CDataObj GetDayForDate(const COleDateTime& /*date*/, bool /*genericOnly*/) { return CDataObj(); }
    // The month object of the date, made when missing; empty without a calendar.
    virtual CDataObj GetMonthOfDate(const COleDateTime& /*date*/) { return CDataObj(); }

    // The other side of the activities' subject-group links: a subject's list of groups, a group's
    // list of subjects; null for an object of any other kind.
    virtual CDataObjs* GetSubjectGroupLinks(CObj& obj) = 0;

    // What activities ask of the objects they name. An object's own list of the kind: a teacher's
    // subjects and groups, a room's and a student's subjects and a student's groups, a subject's
    // teachers and rooms, a group's students and teachers, an equipment item's rooms; empty for any
    // other pair.
    virtual const CDataObjs& GetObjList(CObj& obj, int kind) = 0;
    // The objects of the kind that a subject, room or teacher admits; empty when it admits any.
    virtual const CDataObjs& GetAllowedObjs(CObj& obj, int kind) = 0;
    // A subject's students, or a student's subjects, enrolled for the terms.
    virtual CDataObjs GetEnrolled(CObj& obj, const CDataObjs& terms) = 0;
    // A room's capacity or a teacher's maximum of students, 0 for no limit; 0 for other kinds.
    virtual int GetStudentLimit(CObj& obj) = 0;
    // The students a group counts without naming them.
    virtual int GetUnnamedStudents(CObj& group) = 0;
    // False when the institution's vocabulary switches the kind off.
    virtual bool IsKindUsed(int kind) const = 0;
    // The type texts and the level texts of a subject: its own, or when it has none the union of its
    // parents', recursively.
    virtual CDataObjStrs GetSubjectTypes(CObj& subject) = 0;
    virtual CDataObjStrs GetSubjectLevels(CObj& subject) = 0;

    // The tree becomes the choices that a list text names (a schema row's possible values), under a
    // column of the caption.
    virtual void FillChoiceTree(CDataTree& tree, const CString& caption, const CString& values) = 0;
    // Whether the institution's vocabulary words the caption's phrase its own way, which then wins over
    // a schema row's custom caption.
    virtual bool HasOwnCaption(const CDataStringID& caption) const = 0;
    // A row joined its kind's schema at run time: the institution's tree of kinds and properties shows
    // it under its kind, once.
    virtual void AddPropertyRow(CObjPropertyInfo& row) = 0;

    // The institution's contact texts, which its activities answer as their own.
    virtual CString GetEmail() const = 0;
    virtual CString GetPhone() const = 0;
    virtual CString GetTelegramChannel() const = 0;

protected:
    ~CObjInstitution() = default;
};

// The institution of the calling thread's document, or null.
using CObjInstitutionLookup = CObjInstitution* (*)();

// Null removes the lookup.
void SetInstitutionLookup(CObjInstitutionLookup lookup);
// Null without a lookup or without a document; while a scope lives on the thread, its institution.
CObjInstitution* GetCurrentSchool();

// While it lives, the calling thread's objects belong to the given institution instead of the
// document's, as a working copy of the document needs; scopes nest.
class CObjInstitutionScope {
public:
    explicit CObjInstitutionScope(CObjInstitution* institution);
    ~CObjInstitutionScope();
    CObjInstitutionScope(const CObjInstitutionScope&) = delete;
    CObjInstitutionScope& operator=(const CObjInstitutionScope&) = delete;

private:
    CObjInstitution* m_previous;
    bool m_previousSet;
};

// Whether a length without a colon may be a count of periods: as the institution counts, and always
// without one.
bool ArePeriodsAllowed(const CObjInstitution* school);
