#pragma once
// One placed lesson of a timetable, or a span of time closed for one object (a blocked cell, which has
// no activity): its activity, its time on a day, the objects chosen among the activity's alternatives
// for this occurrence, a flag byte and an optional extension (SchedCellEx.h). Cells form singly linked
// chains through m_next; a chain's owner deletes it (CSchedCellPtr keeps chains sorted and merged by
// the order, equality and merge rules here). The cell is stored as the element "c" of a day.
//
// The choices record and the extension are made on the first value that needs them; the extension
// goes again when a clearing text or colour setter leaves it holding nothing.

#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/data/DataObjReading.h"
#include "foundation/data/DataObjs.h"
#include "foundation/xml/DataXml.h"
#include "model/ObjProperties.h"
#include "model/ObjProperty.h"
#include "model/SchedTime.h"
#include "model/seams/SchedCellObjects.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/cells/SchedCellEx.h"
#include "schedule/cells/SchedLessonArrayHold.h"
#include "schedule/cells/SchedRegion.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CDataObjStrs;
class CObj;
class CObjActivity;
class CObjPropertyInfo;
class CObjs;
class CObjSet;
class CObjTextFormat;
class CSchedLessonArray;

class CSchedCell : public CSchedCellObjects {
public:
    // Bits of m_flags. The cell reads 1, 2 and 8; the others are marks that passes put on the cells of
    // their own working chains, never stored.
    enum : BYTE {
        kBlocked = 0x01,
        kFixated = 0x02,
        kHandled = 0x04,      // a pass has dealt with the cell (the change marking pairs cells with it)
        kDisplayCopy = 0x08,  // added to a chain only to be shown; chain counts leave it out
        kGridMark = 0x10,
        kQueryMark = 0x20,
        kDocumentMark = 0x40,
        kListMark = 0x80,
    };

    // Options of IsEqual.
    enum : int {
        kByObjects = 0x001,          // the six kinds' objects must be equal, not the activities
        kByContainedObjects = 0x002, // each of this cell's object lists lies in the other's; before 1
        kCovering = 0x004,           // chain searches: the found cell's range covers the given one
        kIgnoreFixated = 0x008,
        kIgnoreTexts = 0x010,        // texts, user properties and colour
        kIgnoreBlockedFor = 0x020,
        kIgnoreChoices = 0x040,
        kIgnoreOnline = 0x080,
        kWithChangeMarks = 0x100,
        kWithRemovedObjects = 0x200,
    };

    CSchedCell() = default;
    explicit CSchedCell(const CDataObj& activity);
    // What the reading of a day's part finds once for its many cells: the user-defined rows of the cells
    // collection's schema (none for null), whose attributes an element "c" may hold, and the institution
    // whose objects the references name. Made on the reading thread.
    struct PartReading {
        explicit PartReading(const CObjs* cells);
        // An element "c" to be read soon: the look-up of its activity is readied (CDataObjReading).
        void Prefetch(CDataXml::xml_node node) const;

        std::vector<const CObjPropertyInfo*> userRows;
        CDataObjReading references;
    };

    // Read from an element "c" of the day (ReadXml).
    CSchedCell(CDataXml::xml_node node, const CDataObj& day, const CObjs* cells);
    CSchedCell(CDataXml::xml_node node, const CDataObj& day, const PartReading& reading);
    // A copy with no next cell; from null, a default cell.
    CSchedCell(const CSchedCell& other);
    explicit CSchedCell(const CSchedCell* other);
    CSchedCell& operator=(const CSchedCell&) = delete;
    virtual ~CSchedCell();
    // Pieces made while a day's part is read come from the reading thread's region.
    static void* operator new(std::size_t bytes) { return CSchedRegion::Allocate(bytes); }
    static void operator delete(void* cell, std::size_t bytes) noexcept { CSchedRegion::Free(cell, bytes); }

    // Everything but the next pointer; an extension or a choices record the other lacks goes.
    void CopyFrom(const CSchedCell& other);
    // Deletes the cells behind this one, which then ends the chain.
    void DeleteFollowing();
    // DeleteFollowing, then this cell.
    void DeleteChain();

    // Activity and marks. Without an activity the activity's answers are null, false and empty.
    CObjActivity* GetActivity() const;
    CObj* GetActivitySet() const;
    bool IsOnline() const;
    // The activity is of an extracurricular type (its own, else its subjects'); false without one.
    bool HasDatedActivity() const;
    // Asked of every cell as a day is read and filed, most often of the cell alone.
    bool IsBlocked(bool wholeChain = false) const
    {
        return wholeChain ? HasFlag(kBlocked, true) : (m_flags & kBlocked) != 0;
    }
    bool IsFixated(bool wholeChain = false) const;
    bool IsDisplayCopy() const { return (m_flags & kDisplayCopy) != 0; }
    // The blocked-for object of a blocked cell; the empty reference otherwise.
    CDataObj GetBlockedFor() const;
    void SetChainBlockedFor(const CDataObj& ref);
    int CountFollowing() const;
    // Of this cell and those behind it: the activities and the blocked-for objects, each once; the
    // sum of the ranges' lengths, and into unblocked that of the cells that are not blocked.
    CDataObjs GetChainActivities() const;
    CDataObjs GetBlockedForObjects(bool wholeChain) const;
    int GetTotalLength(bool wholeChain, int* unblocked = nullptr) const;
    // The lessons that the range (the cell's own by default) overlaps in the document's lesson times
    // for the cell: its activity's, else its blocked-for object's. False when there are none.
    bool FindLessons(CSchedLessonArrayHold& lessons, int& first, int& last, bool* covered = nullptr,
                     const CSchedTime* time = nullptr) const;
    // The first cell behind this one of the activity at the time; null when none.
    CSchedCell* FindFollowingSame(const CDataObj& activity, const CSchedTime& time) const;
    // The objects that take part, with tag 1: kinds 0 to 5 the chosen objects where the activity leaves
    // the kind open, else the activity's list; 6 the activity, 7 its set; 26 and 27 the students and
    // teachers of its groups that take part in all of the groups' activities; 37, 38 and 42 to 44 the
    // rooms and teachers of a role, chosen where the kind is open; 47 and 48 the students and teachers
    // joined by those of the groups, sorted; 13 the periods of the lessons the range overlaps, on any
    // cell; any other code as the activity answers it. A blocked cell answers its blocked-for object
    // for that object's kind (a room also for 37 and 38).
    CDataObjs GetObjects(int kind) const;
    // The objects of GetObjects(kind) that keep accepts, in its order. A search for a few of them (the
    // coloured ones) need not copy and sort every group's members first.
    CDataObjs GetObjectsWhere(int kind, const std::function<bool(CObj&)>& keep) const;
    // The list that GetObjects copies for a kind 0 to 5 of a cell with an activity, where it lies; null
    // when there is none.
    const CDataObjs* FindResourceObjects(int kind) const;
    // With count only the number (for 26 the groups' unnamed students too); else with index the object
    // at *index into *ref (the empty reference past the end); else the list.
    CDataObjs GetObjects(int kind, int* count, int* index, CDataObj* ref) const;
    CDataObjs GetObjects(int kind) override { return std::as_const(*this).GetObjects(kind); }
    bool Involves(const CDataObj& ref) const;
    bool HasNoObjects(int kind) const { return GetObjects(kind).IsEmpty(); }
    // Departments (the institution's current one for an empty text): the activity's own when it has
    // any, else those of the cell's objects of the kinds 0 to 5. A cell is in a department when its
    // activity is, or when all of its objects of some kind are; a cell without activity never is.
    bool IsInDepartment(const CString& department) const;
    void CollectDepartments(CDataObjStrs& out) const;
    bool HasDepartment(const CString& department) const;
    // The equipment's quantity among the cell's equipment, at least 1; 0 when it is not among them.
    int GetEquipmentQuantity(const CDataObj& equipment) const;

    // Choices, by object kind 0 to 5.
    CDataObjs GetChoices(int kind) const;
    bool HasChoice(int kind) const;
    bool IsChosen(int kind, const CDataObj& ref) const;
    // Stores the list with tag 1. Up to ten offered objects of a kind other than equipment are kept in
    // the activity's order when both lists share one and neither carries roles. An empty list makes no
    // record.
    void SetChoices(int kind, const CDataObjs& list);
    void SetAllChoices(const CDataObjChoices& choices);
    // Null deletes the record.
    void CopyChoices(const CDataObjChoices* choices);
    // -1 deletes the record; a kind empties its list.
    void ClearChoices(int kind);
    // The old objects leave and the new ones join, when the old list is empty or meets the kind's list.
    void ReplaceChoices(int kind, const CDataObjs& oldList, const CDataObjs& newList);
    void IntersectChoices(int kind, const CDataObjs& list);
    // Empties the chosen lists of the kind (-1: every kind) whose activity list is a choice list and
    // that share nothing with except (when given), first saving them in the extension when asked. The
    // number of kinds of the record, 0 without one.
    int DropChoices(int kind, bool keep, const CDataObjs* except);
    void ChooseAllOpen();
    // The activity's list of the kind (-1: any of 0 to 5) is a choice list, or with open any list it
    // leaves open, and nothing of that kind is chosen.
    bool IsChoiceMissing(int kind) const { return IsKindMissing(kind, false); }
    bool IsOpenChoiceMissing(int kind) const { return IsKindMissing(kind, true); }
    const CDataObjChoices* GetChoicesRecord() const { return m_choices.get(); }

    // Extension values; each getter gives the default without an extension.
    const CString& GetText() const;
    const CString& GetType() const;
    // The own link, else the activity's.
    const CString& GetLink() const;
    int GetColor() const;
    int GetSequenceNumber() const;
    int GetJoinedDays() const;
    int GetJoinedPeriods() const;
    ULONGLONG GetChangeMarks() const;
    bool HasChangeMark(int bit) const;
    CDataObj GetSource() const;
    CDataObjs GetRemovedObjects(int kind) const;
    bool HasRemovedObjects() const;
    CObjProperty GetUserProperty(int propId) const;
    CObjProperties GetUserProperties() const;
    // Texts and colour: an empty text or -1 clears, and an extension left holding nothing goes.
    void SetText(const CString& text);
    void SetType(const CString& text);
    void SetLink(const CString& text);
    void SetColor(int color);
    // 0 without an extension does nothing.
    void SetSequenceNumber(int number);
    void SetJoinedDays(int days);
    void SetJoinedPeriods(int periods);
    void SetChangeMark(int bit);
    void SetSource(const CDataObj& source);
    void SetRemovedObjects(int kind, const CDataObjs& list);
    void ClearRemovedObjects();
    void SetUserProperty(const CObjProperty& value);
    void SetUserProperties(const CObjProperties& values);
    const CSchedCellEx* GetExtension() const { return m_ex.get(); }

    // Property values by id (SchedCellProperties.cpp). The cell keeps 33 and 34 the chosen start and
    // end room, 94 to 102 its chosen objects by kind and teacher role, 146 its manual sequence number,
    // 294 to 296 its texts and user-defined values from 298; any other id is the activity's.
    CObjProperty& GetPropertyValue(CObjProperty& out, int propId) const;
    // Ids the cell does not keep are ignored.
    void SetPropertyValue(const CObjProperty& value);
    // The first object of GetObjects for a single reference, the whole list for a list; empty otherwise.
    CObjProperty& GetObjectsProperty(CObjProperty& out, int kind, int propId) const;
    // Whether the cells from this one to the end of the chain share the property's value: 27 the
    // blocked cells' colour, 92 their day, 145 the document's sequence numbers, 197 and 205 the times,
    // the cell's own lists and texts; any other id as a row of the type shows it (0 to 5 the objects,
    // 6 the activities' values, 7 their sets'). text receives the colour of 27 and the days of 92.
    bool IsPropertyUniform(int rowType, int propId, CString* text, bool compareRemoved) const;
    // What GetPropertyText reads beside the row type and id.
    struct TextQuery {
        bool wholeChain = false;           // the cells behind this one count too
        int lengthForm = 0;                // 277: 0 the activity's unit, 2 minutes, else a duration
        int* count = nullptr;              // receives the number of objects listed
        CDataObjs* objects = nullptr;      // receives the objects listed
        const CDataObjs* exclude = nullptr;  // names (246, 250) equal to it are not listed
        const CObjTextFormat* format = nullptr;  // null: the default
    };
    CString GetPropertyText(int rowType, int propId, const TextQuery& query) const;
    CString GetPropertyText(int rowType, int propId) const { return GetPropertyText(rowType, propId, TextQuery()); }
    // One line for messages: the objects' names (or the note and the blocked object of a blocked cell),
    // after the day and time when asked.
    CString GetDescription(bool withTime, int propId, bool onlineMark) const;

    // Equality under the options above; the times take no part.
    bool IsEqual(const CSchedCell& other, int options = 0) const;
    // A copy of the same placed cell, as a query reaches it through each object it is filed with: the
    // same time and equal, since equal cells whose ranges meet are placed as one.
    bool IsSamePlacedCell(const CSchedCell& other) const { return m_time == other.m_time && IsEqual(other); }
    // What the chain searches look for: an equal cell, whose range with kCovering holds the cell's.
    bool Matches(const CSchedCell& cell, int options) const;
    // From this cell to the end of the chain; with kCovering the found range must hold the cell's.
    CSchedCell* FindEqual(const CSchedCell& cell, int options);
    bool HasEqualOverlapping(const CSchedCell& cell, int options) const;
    // Every cell of this chain has an equal cell in the other chain (false for none); both ways.
    bool ChainIsIn(const CSchedCell* other, int options) const;
    bool ChainsMatch(const CSchedCell* other, int options) const;
    // The order of sorted chains: time object, its quantity, start, activity; the end takes no part.
    bool IsBefore(const CSchedCell& other) const;
    // The ranges join (touching is enough) and the cells are equal with their change marks.
    bool CanMerge(const CSchedCell& other, int options) const;
    void MergeTime(const CSchedCell& other);
    bool HasSameChoices(const CSchedCell& other) const;
    bool HasSameUserProperties(const CSchedCell& other) const;
    // Of the kind, or of every kind for -1.
    bool HasSameRemovedObjects(const CSchedCell& other, int kind) const;
    // Both have subjects, and the same.
    bool HasSameSubjects(const CSchedCell& other) const;
    // Two activities of one set (an activity without one counts its source's), which goes to *set.
    bool SharesSetWith(const CSchedCell& other, CObjSet** set) const;
    // Alike for the search of similar chains: of one set whose activities go together in time, of
    // the same subjects, or both with activities of which one is dated; then on the same time with the
    // same fixing and display marks, the same change marks (kWithChangeMarks) and removed objects
    // (kWithRemovedObjects), and no choice missing.
    bool IsSetLike(const CSchedCell& other, int options) const;
    bool IsSubjectLike(const CSchedCell& other, int options) const;
    bool IsDatedLike(const CSchedCell& other, int options) const;

    // The element "c" as the last child of parent; the cells collection's schema names the user
    // properties' attributes.
    void WriteXml(CDataXml::xml_node parent, const CObjs* cells) const;
    // Fills a new cell from an element "c" of the day (a planned or changes day; another object leaves
    // the time on none).
    void ReadXml(CDataXml::xml_node node, const CDataObj& day, const CObjs* cells);
    void ReadXml(CDataXml::xml_node node, const CDataObj& day, const PartReading& reading);

    CDataObj m_activity;
    std::unique_ptr<CDataObjChoices> m_choices;
    std::unique_ptr<CSchedCellEx> m_ex;
    CSchedTime m_time;
    BYTE m_flags = 0;
    CSchedCell* m_next = nullptr;  // not owned
    CDataObj m_blockedFor;

private:
    // This cell, or with wholeChain any cell from here on, carries the flag.
    bool HasFlag(BYTE flag, bool wholeChain) const;
    // FindEqual over a chain that is only read.
    static const CSchedCell* FindEqualFrom(const CSchedCell* first, const CSchedCell& cell, int options);
    bool IsKindMissing(int kind, bool open) const;
    // The activity leaves the kind open to choices.
    bool IsOpenKind(int kind) const;
    CDataObjs* FindChoices(int kind) const;
    // The chosen room with the role bit (start or end room); null when none has it.
    const CDataObj* GetChosenRoom(short role) const;
    // The chosen teachers of the role: 0 for the main teachers, else the bit of assistants or observers.
    CDataObjs GetChosenTeachers(short role) const;
    CDataObjs GetActivityObjects(CObjActivity& activity, int kind) const;
    // The periods of the lessons that the cell's range overlaps.
    CDataObjs GetCoveredPeriods() const;
    // Of the cell's groups, each taking part in all of its activities with its members of the kind. The
    // count, when given, adds up each group's members instead, with the unnamed students of a group that
    // has students, and the list stays empty.
    CDataObjs GetGroupMembers(int memberKind, int* count = nullptr) const;
    CDataObjChoices& MakeChoices();
    CSchedCellEx& MakeExtension();
    // After a clearing setter.
    void DropEmptyExtension();
    void SetExtensionText(CString CSchedCellEx::* member, const CString& text);
    bool HaveSameTexts(const CSchedCell& other) const;
    bool PassesCommonChecks(const CSchedCell& other, int options, bool byObjects) const;
    bool HaveEqualObjects(const CSchedCell& other, int options) const;
    // The likeness steps after the first.
    bool IsAlikeBesides(const CSchedCell& other, int options) const;
};
