#pragma once
// The timetable document: one per open timetable file, shared by every window that shows the file. It
// owns what the file holds once loaded, is itself the readers/writer lock that guards all of it, and
// knows the application threads that opened it; the last of them to leave deletes it.
//
// Construction reads the container and tells a wrong password (the open status); the contents are
// built once the first window shows the document (InitializeContents).

#include "document/SchedUndo.h"
#include "document/SchedUndoVantorDoc.h"
#include "document/VantorAppThread.h"
#include "document/VantorDocPart.h"
#include "document/VantorDocStatsFiller.h"
#include "document/VantorFileDesc.h"
#include "document/VantorSharingClient.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/threads/UtilFileChangeEvent.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "foundation/xml/DataXml.h"
#include "model/seams/ObjTreeDocument.h"
#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/values/Map.h"
#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedSchedules.h"
#include "schedule/bulk/MoveAllDocument.h"
#include "schedule/cells/SchedCellLength.h"
#include "schedule/cells/SchedCellPtr.h"
#include "schedule/cells/SchedDocument.h"
#include "schedule/cells/SchedLessons.h"
#include "schedule/conflicts/SchedConflicts.h"

#include <array>
#include <atomic>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDataEnums;
class CDataObjChoices;
class CDataObjsMapObjs;
class CListTempActivities;
class CMoveAllSettings;
class CVantorRemoteConnection;
class CObjActivity;
class CObjObjectLessons;
class CObjProperties;
class CObjProperty;
class CObjPropertyInfo;
class CObjSchool;
class CObjSet;
class CObjTempActivity;
class CObjsPlannedDays;
class CRetiredSchedules;
class CSchedBrowse;
class CSchedCell;
class CSchedDay;
struct CSchedFilter;
class CSchedLessonArray;
class CSchedObjectStats;
class CSchedTimes;
class CSchedWeek;
class CUtilProgressDelayed;
class CVantorRemoteConnection;

// The open documents by their files' keys (CVantorFileDesc::GetKey); a document opened from a file
// whose load succeeded is entered as it is made and leaves as it is deleted.
extern CLockable<CMapStringToPtr> g_OpenDocuments;

class CVantorDoc;

// The document of the file for the calling application thread, which joins its threads: the open one
// of the same key, else a new one (always a new one for a received container). The caller reads the
// open status.
CVantorDoc* GetOrCreateDocument(const CVantorFileDesc& desc, CDataContainerFile* received);

// The thread leaves its document, and the last thread to leave deletes it; the thread has no document
// afterwards.
void LeaveDocument(CVantorAppThread& thread);

// The program's version, four numbers, that a timetable file's header part names. Start-up sets it;
// until then the header names none.
void SetTimetableFileVersion(const CString& version);
const CString& GetTimetableFileVersion();

class CVantorDoc : public CUtilThreadSafeReadWriteCriticalSection,
                   public CUtilFileChangeOwner,
                   public CUtilThreadSafeBase,
                   public CSchedDocument,
                   public CObjTreeDocument,
                   public CMoveAllDocument {
public:
    static constexpr int kReaderSlots = 16;

    // The open status.
    static constexpr int kOpenLoaded = 0;
    static constexpr int kOpenUnreadable = -1;
    static constexpr int kOpenNotTimetable = -2;  // a wrong password shows so

    // The parts of the modified state; kAllParts stands for every one.
    static constexpr int kAllParts = -1;
    static constexpr int kPartConstraints = 0;
    static constexpr int kPartSchedules = 1;
    static constexpr int kPartReportRows = 2;
    static constexpr int kPartElectives = 3;
    static constexpr int kPartWholeContent = 5;
    static constexpr int kPartOptions = 6;
    static constexpr int kPartProperties = 7;
    static constexpr int kModifiedParts = 8;

    // Reads the file, or the container received from the sharing server; see the open status.
    CVantorDoc(const CVantorFileDesc& desc, CDataContainerFile* received);
    ~CVantorDoc() override;

    // Builds the contents once, as the first window shows the document: the constraints, options
    // and report rows, then what the container holds. False when a part it read did not unpack or
    // parse: the contents then lack what that part held.
    bool InitializeContents();
    bool IsInitialized() const { return m_bInitialized; }
    // The institution, the options, the calendar and the lesson times, the cells, the report rows and
    // the constraints from the container; nothing is modified afterwards but the cells converted from
    // an earlier file's single part.
    void LoadFromContainer();
    CVantorDocOptions* GetOptions() const { return m_pOptions.get(); }
    CVantorDocConstraints* GetConstraints() const { return m_pConstraints.get(); }
    CVantorDocPart* GetReportData() const { return m_pReportData.get(); }
    // The file: the day parts read again, save requests and the contents rebuilt in place. A local
    // file is never written: its save request succeeds and forgets the changes.
    // The journal, schedules, conflicts and changes emptied, then the cells read: an earlier file's
    // "timetable" part converted once, else the days' parts, on up to kMaxScheduleLoaders threads.
    void PrepareSchedules();
    static constexpr int kMaxScheduleLoaders = 3;
    // The days split into the loaders' consecutive slices, the last taking the remainder.
    static std::vector<CDataObjs> SliceScheduleDays(const CDataObjs& days);
    // As a window closes; only a thread connected to the sharing server saves.
    bool SaveIfModified();
    bool PrepareClose();
    bool RequestSave(const CString& name, bool flag);
    // After the container was replaced: every main frame is told before and after the rebuild, and
    // everything is modified.
    void ReloadFromContainer();
    // The file read again from the disk and the contents rebuilt from it; false, the contents left
    // as they are, when it no longer reads.
    bool Restore();
    // Unless a view refuses, the changes days are written back, dropped and read again on demand.
    void RefreshDaySchedules();
    // A window left the changes mode: every view of the document lets its pending jobs end.
    void NotifyChangesModeEnded();
    // The file written whole to the target under its own password; false, the target untouched, for a
    // document that holds no timetable or when the write fails.
    bool SaveAs(const CString& target);
    // The document goes by the new descriptor, in the file map and in its frames' captions.
    void SetFileDesc(const CVantorFileDesc& desc);
    // The shared file: its client, sharing started and stopped, the lock notice, the file's changes on disk.
    // Whether the file is the institution's shared file: in the share folder, under the name the
    // sharing was set up for, with a share code, and sharing not stopped.
    bool IsSharedFile() const;
    // A new client in place of the old one, watching when the file is shared; false when it does not
    // watch. A share version kept across a restore is written back and saved first.
    bool StartSharingClient();
    void StopSharingClient();
    // Saved first; false when that save fails. Then the new client shares the file.
    bool StartSharing(const RECT& anchor);
    bool StopSharing();
    // Another user holds the shared file's lock: the user is told, and may take the lock from them.
    void ShowLockNotice();
    // The user asked not to hear again that the shared file's lock could not be taken.
    void QuietLockFailureNotice();
    // The shared-file client's text of its last failure; empty without one.
    CString GetSharingFailureText() const;
    // The share version that the contents rebuilt next go on with; 0 for their own.
    void KeepShareVersion(int version) { m_nKeptShareVersion = version; }
    // On the watcher's thread: the changed flag set, and the views told.
    void OnFileChanged(int change, const CString& path) override;
    // Whether the file was rewritten on the disk since it was last read.
    bool IsChangedOnDisk() const { return m_bChangedOnDisk; }
    // Save As and Duplicate of a file on the sharing server: the server stores a copy under the name
    // the user gives, and the frame tells where it went. False when cancelled, without a connection,
    // or when the server did not answer in time.
    bool SaveCopyOnServer();
    // The header part: a "merova" root with the program's version.
    static void WriteHeaderPart(CDataContainerFile& container);
    static bool HasMerovaElement(CDataXml::xml_node node);
    // The "merova" element of a single-XML file, translated from the older dialect, becomes the
    // container's parts.
    static void ImportWholeXml(CDataXml::xml_node root, CDataContainerFile& container);
    static void SplitWholeXml(CDataXml::xml_node merova, CDataContainerFile& container);

    // Whether a view leaves the document alone for now: while a thread loads it or applies a step,
    // and on a thread that waits for the write lock, as such waits serve sent messages and a read
    // lock taken inside them guards nothing. A view's handler that finds it busy reads later.
    bool IsBusy() const;
    // The wait for the write lock marks the waiting thread busy.
    bool WriteLock(const CString& holder, bool busyWindow, LPCRECT placement) override;

    // The application thread shows the document from now on; it must leave (LeaveDocument) as it ends.
    void AddAppThread(CVantorAppThread& thread);
    // True when the list is empty afterwards: then the thread deletes the document.
    bool RemoveAppThread(CVantorAppThread& thread);
    // As the thread leaves: what its journal kept for its next depth end, steps received meanwhile
    // among it, goes to another thread that shows the document.
    void HandOnKeptWork(const CVantorAppThread& leaving);
    bool HasAppThread(const CVantorAppThread& thread);

    // The modified state. A part frozen by any number of freezes keeps its state. Clearing every part
    // also clears the institution's and the options' flags. The day that an object reference names is marked or cleared
    // with its part.
    void SetModified(int part, int state, const CDataObj& obj = CDataObj());
    void MarkModified(int part, const CDataObj& obj = CDataObj()) { SetModified(part, 1, obj); }
    // For every part, also whether the institution or the options have changes.
    int IsModified(int part) const;
    void FreezeModified(int part);
    void ThawModified(int part);

    // The windows that show the document: the views, or the main frames, of the application threads
    // that have a main window and this document. A position is null when no window follows; the walk
    // takes the thread map's lock for each step only, so a thread that leaves meanwhile is passed over.
    POSITION GetFirstViewPos();
    HWND GetNextViewWnd(POSITION& pos);
    POSITION GetFirstFramePos();
    HWND GetNextFrameWnd(POSITION& pos);
    int CountViews();
    int CountFrames();
    // The distinct live main windows of every application thread.
    static int CountAppThreadWindows();
    // Sends the operation to every view of the document, one after the other, with the slots
    // pointing at the caller's values; no lock is held while a view handles it.
    void SendToViews(int operation, std::initializer_list<void*> slots = {});
    // The views of the calling thread's document refresh the enabled state of their command bars.
    static void UpdateViewsCommandState();

    // Kind codes as a list text of their keywords, and back; an unknown keyword reads as -1.
    static CString FormatTypeKeywords(const CDataArrMap<int>& kinds);
    static CDataArrMap<int> ParseTypeKeywords(const CString& text);

    // Deleting, restoring and reordering objects, and property changes that reach beyond one value:
    // each runs inside the step the caller opened and records into it.
    // Deleting an activity takes its cells out, fixated ones too, and deletes the set it leaves empty;
    // deleting a set detaches its live activities.
    void DeleteActivity(CObj* activity);
    void DeleteSet(CObj* set);
    // The cells come back with the step that deleted the activity, not here.
    void RestoreActivity(CObj* activity);
    // The caller has moved the objects; the list is sorted so that each passes its neighbour in turn,
    // recorded, and the views' activities lists move their rows.
    void MoveActivities(CDataObjs& activities, bool up);
    // The same for a step being applied, whose journal recorded the moves itself.
    void ShowActivityMoves(CDataObjs& activities, bool up);
    // The count of cells the refit changed.
    int DeletePeriod(CObj* period);
    // After an object was marked deleted: the activities and the loaded days' cell choices that name
    // it let go of it. A period is deleted as DeletePeriod does, with its result; otherwise 0.
    int RemoveDeletedObjectRefs(CObj* object);
    void SetActivityProperty(const CDataObj& activity, const CObjProperty* value, bool add);
    // The length (272), span (273) or quantity (274) text; other ids do nothing.
    void SetActivityText(const CDataObj& activity, int propId, const CString& text);
    // The participants of a kind (0 to 5, the start and end room, the teacher roles), added to those the
    // activity has or in their place; moveCells places the activity's cells again with them.
    void SetActivityRefs(const CDataObj& activity, int kind, const CDataObjs& refs, bool add, bool moveCells);
    // The object takes part in exactly these activities, alone in those it joins with onlyParticipant.
    void SetObjectActivities(const CDataObj& object, const CDataObjs* activities, bool onlyParticipant,
                             bool moveCells);
    void SetStudentEnrolment(const CDataObj& student, const CDataObjs* enrolment);
    // The live activities of the subject and its descendants, keyed by the subject each names, that
    // concern the student or teacher within the terms (none: all): those the person takes part in and
    // those whose groups do not leave the person out. False when there is none.
    bool GetSubjectActivities(CObj& person, CObj& subject, const CDataObjs& periods, CDataObjsMapObjs& out);
    // A start or end time alone clears the other one when the period would end before it starts.
    void SetPeriodTimes(CObj* period, const CObjProperty* first, const CObjProperty* second);
    // Mode 2 shows the online properties of students, activities, periods and rooms.
    void SetOnlineMode(int mode);
    void SetCurrentDepartment(const CString& department);
    // The institution's type (an orientation) and what follows from it: switches, schemas, and in an
    // institution with data its weekly days, periods, quantities and day end.
    void SetInstitutionType(int type);
    // A custom property of the kind's objects, with the next custom id; owned by the kind's schema.
    CObjPropertyInfo* NewCustomProperty(int ownerKind, const CString& caption);

    // Whether the command (a phrase id) is available now, by the document's state and the calling
    // thread's view, side pane and connection. A main window without a view enables everything; a
    // thread without a main window, a worker's too, is answered as without a view.
    bool IsCommandEnabled(UINT command) override;

    // Whether the institution is in another mode than editing.
    bool IsViewOnly() const;

    // Allocating resources, inside the step the caller opened: the free objects that would serve the
    // activity's placed cells for the kind (a teacher role counts as teachers), the current ones first.
    // With onlyWhenOneCandidate the activity's rule must give a single candidate. An allocation that
    // finds nothing leaves a No Available Resource record in the open step.
    CDataObjs AllocateForActivity(CObjActivity& activity, int kind, bool onlyWhenOneCandidate);

    // Changing placed lessons, inside the step the caller opened: each is taken out, changed and placed
    // again without the duplicate check. A cell that shows an object's blocks (kDisplayCopy) edits the
    // blocks instead of its note and texts; only a blocked cell takes a colour.
    void SetCellProperty(CSchedCell& cell, const CObjProperty& value, CSchedCellPtr* out);
    void SetCellNote(CSchedCell& cell, const CString& text);
    void SetCellPropertyText(CSchedCell& cell, int propId, const CString& text);
    void SetCellType(CSchedCell& cell, const CString& text);
    void SetCellLink(CSchedCell& cell, const CString& text);
    void SetCellSequence(CSchedCell& cell, int number);
    void SetCellColor(CSchedCell& cell, int color);
    // A lesson of a changes day takes the objects of the kind through a change activity: its own when
    // it has one (all of that activity's lessons move), else the one the map keeps for its planned
    // activity, else a new one that the map then keeps. The copy placed joins out.
    void ChangeCellObjects(CSchedCell& cell, int kind, const CDataObjs& refs, CSchedCellPtr* out,
                           CMapPtrToPtr* changeActivities);
    // Lessons of changes days as ChangeCellObjects, sharing one map; the others through their choices.
    void ChangeChainObjects(CSchedCellPtr& chain, int kind, const CDataObjs& refs, CSchedCellPtr* out);
    // Takes the object out of each lesson of the chain, a person also out of the groups through which
    // they take part, whose other members then take part by name. A lesson left without any of the
    // object's kind (or of groups and persons) is gone; the others go on with a change activity.
    void RemoveObjectFromCells(CSchedCell* first, const CDataObj& object);
    // The object's blocks at the cell's time take the note or the property (an empty text removes it);
    // a block left with neither goes.
    void SetBlockNote(CSchedCell& blockCell, const CString& text);
    void SetBlockProperty(CSchedCell& blockCell, const CObjProperty& value);
    // The objects' blocks at the times of the chain's cells go.
    void RemoveBlocksUnder(const CSchedCellPtr& chain);
    // The note of the object's first block at the time, its properties into properties when given;
    // empty without a block.
    CString GetBlockText(const CDataObj& object, const CSchedTime& time, CObjProperties* properties);
    // Each cell of an object takes the note and properties of the object's block at its time, marked
    // as taken from the block.
    void FillBlockCells(CSchedCellPtr& chain);

    int GetOpenStatus() const { return m_nOpenStatus; }
    const CVantorFileDesc& GetFileDesc() const { return m_FileDesc; }
    CObjSchool* GetSchool() const { return m_pSchool.get(); }

    // The calendar: a record of every planned and changes day, in records of their weeks, built from
    // the institution and then on demand. A date's day is its dated day, made when asked (create).
    void BuildCalendar();
    void ReleaseWeeksAndDays();
    void RebuildCalendar();
    // Null for an object that is no day, or a day without a week.
    CSchedDay* GetDaySchedule(const CDataObj& day) override;
    CSchedWeek* GetWeekSchedule(const CDataObj& week);
    CSchedDay* GetDateSchedule(const COleDateTime& date, bool changes, bool create) override;
    CSchedWeek* GetDateWeek(const COleDateTime& date, bool changes, bool create);
    // The days a day list names: references of days (of any kind when asked) and dated-day texts,
    // then the relative selections of its flags.
    CDataObjs GetObjectsFromText(const CString& text, bool create, bool anyKind);
    // The relative selections of the list's flags (today, tomorrow, this and the next week or month)
    // add the days of their dates, those of the list's weekday-type days' weekdays; those days leave.
    void ResolveRelativeDates(CDataObjs& list);
    void ResolveRelativeDates(CDataObjs& list, const COleDateTime& now);
    // The days of the dates, at most limit of them (-1: no limit).
    CDataObjs GetRangeSchedules(const COleDateTime& first, const COleDateTime& last, bool changes, int limit);
    CDataObjs GetWeekSchedules(const COleDateTime& date, bool changes);
    // The list keeps the relative selections of the flags.
    CDataObjs GetDatesSchedules(WORD flags, const std::vector<COleDateTime>& dates, bool changes, int limit);
    CDataObjs GetDatesWeeks(const std::vector<COleDateTime>& dates, bool changes, int limit);
    // Appends the dates of the dated days of the list.
    static void CollectDayDates(const CDataObjs& list, std::vector<COleDateTime>& dates, int limit);
    // The day after the day: the next date's for a dated day, else the next day of its week or the
    // first of the next week with days, round to the first; null after a week's only day.
    CSchedDay* GetNextCalendarDay(const CDataObj& day);
    // A working day falls on one of the weekdays (any for none) and no blocking holiday covers it.
    bool IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays) override;
    // The working days from b to a, negative when a lies before b; c is not read.
    int CountWorkingDays(const COleDateTime& a, const COleDateTime& b, const COleDateTime& c,
                         const CDataEnums* weekdays) override;
    // The date moved by that many working days: forward from the date itself, backward from the day
    // before it.
    COleDateTime AddWorkingDays(const COleDateTime& date, int count, const CDataEnums* weekdays) override;
    COleDateTime ShiftByWorkingDays(const COleDateTime& oldFrom, const COleDateTime& oldTo, const COleDateTime& newFrom,
                                    const CDataEnums* countWeekdays, const CDataEnums* moveWeekdays);
    const std::vector<CSchedDay*>& GetDays() const { return m_Days; }
    const CDataObjs& GetCalendarObjects() const { return m_CalendarObjects; }

    // The lesson sets of the time scales: the institution's default, one per kind of resource, and one
    // per time scale of some objects; students' are asked before teachers'. Sets that are replaced are
    // retired, and let go of by the first keep-release 30 seconds after (by the message clock), so that
    // a thread that took an array before may finish with it; a reader that holds an array (as the
    // schedule model hands them out) keeps its set until it lets go. The count of cells refitted.
    int BuildLessonArrays(bool refit);
    void ReleaseLessonArrays(bool keep);
    // Periods, period lists or time scales changed: the sets are built again and the views reload
    // them; days or weeks changed: the calendar is. The count of cells refitted.
    int RebuildAfterChange(const CDataArrMap<int>& kinds, bool refit);
    void ReleaseCalendar(bool keep);
    CSchedLessons* GetObjectLessons(const CDataObj& obj);
    CSchedLessons* GetActivityLessons(const CDataObj& activity, bool acceptEmpty);
    // The arrays of an object, an activity or set, a list of objects and a cell on the day; grid lets
    // a set answer with its time grid, fallback with the kind's and the default set's.
    const CSchedLessonArray* GetTimeScaleArray(const CObj* obj, const CDataObj& day, bool grid, bool changes);
    const CSchedLessonArray* GetLessonArray(const CDataObj& obj, const CDataObj& day, bool grid, bool changes,
                                            bool fallback);
    const CSchedLessonArray* GetActivityLessonArray(const CDataObj& activity, const CDataObj& day, bool grid);
    // A list of more than one object answers as a browse of them.
    const CSchedLessonArray* GetListLessonArray(const CDataObjs& objs, const CDataObj& day, bool grid);
    // offGrid tells a cell whose time the lessons do not cover.
    const CSchedLessonArray* GetCellLessonArray(const CSchedCell& cell, const CDataObj& day, bool* offGrid);
    const CSchedLessons& GetAllLessons() const { return m_Lessons; }
    // The institution-wide set; null before the sets are built.
    CSchedLessons* GetInstitutionLessons() const { return m_pDefaultLessons.get(); }
    // One set per time scale, in the institution's order of the time scales.
    const std::vector<std::shared_ptr<CSchedLessons>>& GetTimeScaleLessons() const { return m_DayLessons; }
    int CountRetiredLessonSets() const;
    // The lesson times that a browse shows.
    // The array the browse carries, else the one its objects share on the day, on the group grid when
    // the browse is not on the time grid; grid lets a set's, a kind's or the default set's grid answer.
    const CSchedLessonArray* GetBrowseLessonArray(const CSchedBrowse& browse, const CDataObj& day, bool grid);
    // False when the browse's group flag meets the options' group display.
    bool IsBrowseTimeGrid(const CSchedBrowse& browse) const;
    // Whether the browse's period cells show the periods' times.
    bool ShowsPeriodTimes(const CSchedBrowse& browse) const;

    // Lengths of cell chains, day steps through the days a browse shows, and dragged cells laid out in
    // time. The lesson times of a day are those of the cell's activity there.
    CSchedCellLength GetChainLength(const CSchedCellPtr& chain, const CDataObj& day);
    // The cell's offset from the origin: day steps (with a browse), minutes, and periods counted on
    // its lesson times without breaks.
    CSchedCellLength GetCellOffset(const CSchedCell& cell, const CSchedTime& origin, const CSchedBrowse* browse);
    // False without a browse.
    bool FindAdjacentDayLesson(const CSchedCell& cell, const CSchedBrowse* browse, CDataObj& day, int steps,
                               const CString& periodName, bool wrap, const CSchedLessonArray** lessons) override;
    // The steps from the first time's day to the second's as FindAdjacentDayLesson counts them; false
    // when either day is not shown or the two share their timetable.
    bool CountDaySteps(const CSchedCell& cell, const CSchedBrowse& browse, const CSchedTime& first,
                       const CSchedTime& second, int& steps, const CString& periodName);
    // The ranges the cell takes when its chain's origin is dropped at the destination, each once into
    // out; true when its whole length found room. With splitByPeriods, a cell that strays off its
    // periods is laid out part by part.
    bool LayOutCell(const CSchedCell& cell, const CSchedBrowse* browse, CSchedTime origin,
                    const CSchedTime& destination, CSchedTimes& out, bool skipBreaks, bool splitByPeriods);

    // The statistics of an object's cells on their day, the lesson numbers of cells, and the elections
    // of students: the subjects they chose, met by an activity they take part in.
    void FillDayStats(const CSchedCell& first, const CDataObj& object, CSchedObjectStats& stats, bool wholeChain);
    // 1 for an activity's first lesson; a manual number as it is; 0 without an activity.
    int GetLessonNumber(const CSchedCell& cell);
    // The activities that offer the object's elections in the terms (all for none); with onlyOpen an
    // election already met counts none. The outputs may be null; the counters start at 0.
    int CountElections(bool onlyOpen, CObj& object, const CDataObjs& terms, CDataObjsMap<CDataObjs>* offered,
                       int* considered, int* met, CDataObjs* unmet);
    int CountElection(bool onlyOpen, CObj& student, CObj& election, const CDataObjs& terms,
                      CDataObjsMap<CDataObjs>* offered, int* considered, int* met, CDataObjs* unmet);
    // The met elections of the students among the objects, term by term.
    int CountMetElections(const CDataObjs& objects, const CDataObjs& terms);
    // Of the student's elections in the filter's terms: how many it must take, and how many of them an
    // activity it takes part in meets. Both 0 for an object that is no student.
    void CountStudentEnrolments(CObj& student, const CSchedFilter& filter, int& required, int& enrolled);

    // The objects that a browse shows that a cell, or a chain, involves; flag 0x02 on the result lets
    // any of them take the cell.
    CDataObjs GetInvolvedObjects(const CDataObjs& cellObjects, const CDataObjs& groups, const CDataObjs* activityRefs,
                                 const CSchedBrowse& browse);
    CDataObjs GetCellBrowseObjects(const CSchedCell& cell, const CSchedBrowse& browse, bool withCandidates);
    CDataObjs GetChainBrowseObjects(const CSchedCell& first, const CSchedBrowse& browse, bool withCandidates);

    // The object's cells over every loaded day (dated ones left out with undatedOnly), between the
    // minutes, -1 for the bounds of the lesson times' day. Nothing for an object without the placed
    // minutes asked for: unblocked ones, any with withBlocked, blocked ones with blockedOnly as well.
    CSchedCellPtr GetObjectCells(CObj* obj, int start, int end, bool withBlocked, bool blockedOnly, bool undatedOnly);
    // The cells of the edited periods follow their new times, those of deleted periods go; the periods
    // keep their new times as filled. The cells taken out.
    int FitCellsToPeriods(const CDataObjs& periods);
    CSchedSchedules& GetSchedules() { return m_Schedules; }

    // Placing lessons, inside the step the caller opened. Each placement answers one of the codes, a
    // chain the codes of its cells joined.
    static constexpr int kPlaced = 1;
    static constexpr int kPlaceDuplicate = 2;  // the activity already has a cell over that time
    static constexpr int kPlaceRefused = 4;
    static constexpr int kPlaceOutsideDepartment = 12;  // refused, with a bit of its own
    // The cells of each object in turn, joined into one chain.
    CSchedCellPtr GetObjectsCells(const CDataObjs& objects, int start, int end, bool withBlocked, bool blockedOnly,
                                  bool undatedOnly);
    // Each cell of the chain that places an activity takes the free text and the extra properties of
    // that activity's current cell at its time: planned lessons shown on a changes day keep its notes.
    void CopyCellNotes(const CSchedCellPtr& cells);
    // Takes the object's cells out, the fixated ones only withFixated (the others count into
    // fixatedCount); the cells taken out go to removed. The title is the progress text of a long run.
    int RemoveObjectCells(CObj* obj, CSchedCellPtr* removed, const CString& title, bool withFixated, int* fixatedCount);
    int RemoveObjectsCells(const CDataObjs& objects, CSchedCellPtr* removed, bool withFixated, int* fixatedCount);
    // Checks the cell and files it: a lesson on a changes day gets a change activity, a temporary
    // activity becomes a real one (once per list). The cell takes the activity it was filed with; its
    // time joins times and a copy of it placed.
    int PlaceCell(CSchedCell& cell, bool checkDuplicate, bool allocate, CSchedTimes* times, CSchedCellPtr* placed,
                  CListTempActivities* temp);
    // PlaceCell for each cell from first on, or for the cells that put it into the objects' timetables;
    // with allocateAfter a chain placed whole gets its open resources.
    int PlaceCells(CSchedCell* first, const CDataObjs* objects, bool checkDuplicate, bool allocateAfter,
                   CSchedTimes* times, CSchedCellPtr* placed, CListTempActivities* temp);
    // The cells that put the cell's lesson into the timetables of the objects.
    CSchedCellPtr MakeCellsForObjects(CSchedCell& cell, const CDataObjs& objects, CListTempActivities* temp);
    // What a placement by pattern reads besides the object and the pattern.
    struct CPatternPlacement {
        bool changesMode = false;
        CSchedTimes* times = nullptr;
        const CDataObjs* defaultTerms = nullptr;  // for a pattern that names no term
        const CDataObjChoices* choices = nullptr;
        CSchedCellPtr* placed = nullptr;
        bool checkDuplicate = false;
        bool allocateAfter = false;
        int* skippedCount = nullptr;  // dates left out as holidays
    };
    // Places an activity, or a set's activities by its set type, on the days and times of the pattern.
    int ScheduleByPattern(const CDataObj& obj, CSchedFilter pattern, const CPatternPlacement& how);
    // The objects that would serve the cell (the whole chain's lesson with wholeChain) for the kind;
    // the caller makes them the cell's choices.
    CDataObjs AllocateForCell(CSchedCell& cell, bool wholeChain, int kind);
    // Each lesson of the placed cells (its cells of one day) gets the objects of the kind (-1: every
    // kind its activity leaves to choose) that are free in all its cells; with skipEmptyChoices a kind
    // whose choices were emptied on purpose stays empty. The cells edited join changed, the lessons
    // that got nothing unallocated.
    void AllocateResources(CSchedCellPtr& cells, int kind, bool skipEmptyChoices, CSchedCellPtr* changed,
                           CSchedCellPtr* unallocated);
    // The cell's choices of the kind replaced, taken out and placed back; it joins out.
    void SetCellChoices(CSchedCell& cell, int kind, const CDataObjs& choices, CSchedCellPtr* out);
    // Delete All, Move All, and the days of a tab's lessons.
    // Each of the two in a depth of its own: with a sharing connection the server does the work and
    // sends the new file; otherwise the stored day parts are edited and read again, which empties the
    // journal. Nothing happens when the depth cannot open, nor when another user holds the shared
    // file's lock.
    void DeleteAll(bool lessons, bool fixated, bool blocked, bool deletedActivities, bool unscheduledActivities,
                   const CSchedFilter* filter);
    void MoveAll(CMoveAllSettings* settings);
    // The loaded days (changes days or planned ones) on which the browse's objects have lessons join
    // its filter's days; without keepDays the list starts empty, with onlySelected only the days it
    // held are looked at. True when the list changed.
    bool FillBrowseDays(CSchedBrowse* browse, bool changesDays, bool keepDays, bool onlySelected);
    // Move All's new identifiers, from the institution.
    CString NewObjectId(const CString& prefix) override;

    // New activities, recorded in the open step. From a selection (null when it is empty; the first
    // element of extra decides the kind it stands in for), a count of minutes with lengthIsTime, else
    // of periods.
    CObjActivity* NewActivity(const CDataObjs& objects, const CDataObjs& extra, bool lengthIsTime, int count,
                              bool markOpenKinds);
    CObjActivity* NewChangeActivity(const CDataObjs& objects, const CDataObjs& extra, bool lengthIsTime, int count);
    // A copy of the cell's activity without a set, with the objects (when given) and, with
    // takeCellObjects, exactly the cell's objects.
    CObjActivity* NewActivityFromCell(const CSchedCell& cell, bool takeCellObjects, const CDataObjs* objects);
    // The change activity of the cell's lesson: exactly the cell's objects, pointing at the planned
    // activity.
    CObjActivity* NewChangeActivityFromCell(const CSchedCell& cell);
    // A copy of the activity in a copy of its set (the given set, else its own); the map keeps every
    // activity and set copied by one operation, so that none is copied twice. Null for an empty reference.
    CObjActivity* CopyActivityWithSet(const CDataObj& activity, CMapPtrToPtr* copies, const CString& setName,
                                      const CDataObj& set);
    // The list's temporary activity of the activity, added with the mark when there is none; null
    // without a list.
    CObjTempActivity* FindOrAddTempActivity(const CDataObj& activity, CListTempActivities* temps, bool mark);
    void SetChainCandidates(CSchedCellPtr& chain, int kind, const CDataObjs& candidates, CListTempActivities& temps);

    // What the schedules ask of the document.
    CSchedScheduleSet* GetMainSchedules() override { return &m_Schedules; }
    CSchedDay* GetNextScheduleDay(const CSchedDay& day) override;
    void LoadCells(const CSchedDay& day) override;
    bool IsHolidayDate(const COleDateTime& date) override;
    bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day) override;
    CDataObjs GetSourceDays(const CDataObj& day) override;
    bool IsChangedDay(const CDataObj& day) override;
    int GetSequenceNumber(const CSchedCell& cell) override;
    CSchedLessonArrayHold GetActivityLessonArray(const CDataObj& activity, const CSchedTime& time) override;
    CSchedLessonArrayHold GetLessonArray(const CDataObj& obj, const CSchedTime& time) override;
    int GetOnlineGap() override;
    CDataObjs GetUnmetElections(const CDataObj& student, const CDataObj& subject, const CDataObjs& terms) override;
    void SetCellCandidates(CSchedCell& cell, int kind, const CDataObjs& list, CListTempActivities& temporary) override;
    int GetConflictGeneration() override { return m_Conflicts.GetGeneration(); }
    bool GetProgressWindows(HWND& bar, HWND& text) override;
    CSchedStatsFiller* GetStatsFiller() override { return &m_StatsFiller; }
    void OnDayLoaded(const CDataObj& day) override;
    void OnDayChanged(const CDataObj& day) override;
    int GetConflictSwitch(UINT namePhrase) override;
    CSchedTime GetDayRange() override;
    CDataContainerFile* GetContainer() override { return &m_Container; }
    void FreezeCellsModified(bool freeze) override;
    CSchedChanges* GetChanges() override { return &m_Changes; }
    std::vector<CSchedDay*> GetScheduleDays() override { return m_Days; }
    const CSchedLessons& GetDefaultLessons() override { return m_Lessons; }
    std::vector<HWND> GetViewWindows() override;
    CSchedConflicts& GetConflicts() { return m_Conflicts; }
    // The journal of the document's edits, and what it asks of the document.
    CSchedUndo& GetUndo() { return m_Undo; }
    CSchedUndoVantorDoc& GetUndoDocument() { return m_UndoDocument; }
    // The document's part of each step of the journal (VantorDocApply.cpp), run on the application
    // thread that takes the step, under the write lock. The views of every thread are told by code,
    // each answering before the next is told.
    void NotifyStepBegin();
    void NotifyStepEnd(const CSchedUndoDepth& step);
    // The calling thread's main view goes back to the page, mode and tab where the step was taken.
    void ShowStepPlace(const CSchedUndoDepth& step);
    // The cells of an activity that is about to change leave the timetable for its record, and go
    // back when the step ends, their choices adapted to the activity's new lists.
    void LiftActivityCells(CObjActivity& activity, CSchedUndoActivityData& record);
    void ReplaceActivityCells(CSchedUndoDepth& step);
    // Marks what the step touched for the schedules' caches, the change tracking and the conflicts,
    // recalculates both and tells the views; false when the user rejects the new conflicts.
    bool ApplyStep(CSchedUndoDepth& step);
    bool RecalculateStep(CSchedUndoDepth& step, DWORD updateMask);
    // The placements refused in a step that changed nothing, listed as its new conflicts would be.
    void ShowRefusedPlacements(CSchedUndoDepth& step);
    // The object changed on the day, or on every day.
    void OnObjectChanged(const CDataObj& obj, const CDataObj& day, bool allDays);
    void OnObjectsChanged(const CDataObjs& objs, const CDataObj& day, bool allDays);
    // The object's conflicts of the checks are to be worked out again: at once with immediate, else
    // in the open recalculation; a group's members and ancestors with it, the ancestors of an
    // activity of a set whose activities may not overlap.
    void MarkConflicts(const CDataObj& obj, const CDataObj& day, bool allDays, bool immediate, int checkFlags);
    void MarkConflictsOfObjects(const CDataObjs& objs, const CDataObj& day, bool allDays, bool immediate,
                                int checkFlags);
    // Its totals: participants and enrolment.
    void MarkObjectConflicts(const CDataObj& obj, bool immediate);
    // The objects the step made are no longer new.
    static void ClearAddedMarks(CSchedUndoDepth& step);

    // What the trees of collections ask of the document.
    bool IsSharedWritable() override;
    bool BeginUndoDepth(const CString& title, bool shared, const RECT* questionRect) override;
    void EndUndoDepth() override;
    void SendListSort(int kind, int propId, bool ascending, int subPropId) override;
    // Sharing with the other users of a file on the sharing server (VantorDocSharing.cpp).
    // Reserves the document for the automatic mode of the calling thread (start), or releases it;
    // false when the reservation was refused.
    bool SetAutomaticOwner(bool start, const RECT& rect);
    // A whole file from the sharing server: the document reloads from it in a depth of its own,
    // without an undo step, once the calling thread holds no depth.
    void ReceiveDocument(CDataContainerFile& received);
    void OnKindsChanged(const CDataArrMap<int>& kinds) override;

    // The container's header part names it a timetable; a wrong password leaves it unreadable.
    static bool HasHeaderPart(CDataContainerFile& container);

private:
    // The descriptor's file into the container: a status. An empty or missing file is a new timetable.
    static int ReadContainerFile(CVantorFileDesc& desc, CDataContainerFile& container);
    int LoadLocalFile();
    int LoadRemoteFile(CDataContainerFile& received);
    // Sharing (VantorDocSharing.cpp): the received file in a depth of its own; false when the depth
    // could not be opened.
    bool ReloadFromReceived(CDataContainerFile& received);
    // The file's reading beyond the container: a legacy file handed on, the cells of the days.
    static void ImportLegacyXml(CDataXml::xml_parser& parsed, CDataContainerFile& container);
    // The schedules replaced are deleted before the cells are filed.
    bool ImportTimetablePart(CRetiredSchedules& replaced);
    void LoadSchedules(CRetiredSchedules& replaced);
    // Delete All and Move All in the depth of the title: with a sharing client the request sent (its
    // sequence number the result) and the server's file waited for; else the stored parts edited, with
    // a progress display when asked and the thread has a main window, then the contents read again.
    void RunBulkCommand(UINT titlePhrase, bool withProgress, const std::function<int(CVantorRemoteConnection&)>& request,
                        const std::function<void()>& editParts);
    // The day of a part's title, made when a dated day; unset when its day no longer exists.
    CDataObj ResolvePartDay(const CString& title, int kind);
    // The calling thread reads a day at a time while it can, then waits for the loaders; either way
    // the progress follows the days read.
    void ReadBesideScheduleLoaders(const CDataObjs& days, const std::atomic<int>& done,
                                   const std::function<bool()>& readDay);
    // Each main frame told before a reload, with what it answered; a frame whose window or thread
    // has gone is no longer waited for.
    std::vector<std::pair<HWND, int>> TellFramesBeforeReload();
    bool WaitForFrameAnswer(HANDLE answered, HWND frame);
    bool IsShowingFrame(HWND frame);
    // The local-save hook: nothing is written.
    static void SaveLocalFile(const CString& name, bool flag);
    // The shared file: the lock notice's markup; the client, which gives up its lock first.
    static CString FormatLockNotice(const CString& holder, const COleDateTime& locked);
    void EndSharingClient();
    // The options, the view's state and the user's options go to the sharing server, then the request
    // to save, as long as the connection stays open; false when the request did not go out.
    bool SaveToServer(CVantorRemoteConnection& connection);
    // Every planned and changes day counts as read, with no stored schedule.
    void ResetDayFlags();
    bool IsInFileMap();
    // Under the thread map's lock, the views' or the frames' windows of the threads that show the
    // document, each with its thread's id, in the order of the ids.
    std::vector<std::pair<DWORD, HWND>> CollectWindows(bool views);
    HWND GetNextWnd(POSITION& pos, bool views);
    // Derived institution data after a step: the modified state, the trees, the period lists' and
    // time scales' rows.
    void ApplyStepSideEffects(const CSchedUndoDepth& step);
    // What one recorded property of the object asks to be marked again.
    void MarkChangedProperty(CObj& obj, const CObjProperty& recorded);
    void MarkChangedActivity(CObjActivity& activity, const CSchedUndoActivityData& record, int checkFlags);
    CObjsPlannedDays* GetPlannedDays() const;
    // Through the object's setter, which records it.
    static void SetDeletedMark(CObj& obj, bool deleted);
    // Removing a deleted object: from the activities that name or offer it, from the cells' choices.
    void RemoveFromActivities(CObj& object, CUtilProgressDelayed& progress);
    void RemoveFromCellChoices(CObj& object, CUtilProgressDelayed& progress);
    // Sorting, marking and telling the views of a move, recorded or not.
    void MoveActivityRows(CDataObjs& activities, bool up, bool record);
    // The weekly days, the periods, the activities' quantities and the day's end follow the type.
    void AdaptDataToType(bool school, bool weekly, bool university);
    // The days whose timetable the planned day follows, composed days taken apart.
    CDataArrMap<CSchedDay*> ResolveSourceDays(const CSchedDay& day);
    CSchedDay* CreateDaySchedule(const CDataObj& day, CSchedWeek* week);
    CSchedWeek* CreateWeekSchedule(const CDataObj& week);
    // A new activity's identifier, its place in the collection of the kind (after the node, else at the
    // end) and its record in the open step.
    void AddNewActivity(CObjActivity& activity, int collectionKind, CDataTreeNode* after, int undoMask);
    // Placement's steps: a holiday's refusal goes into the open step; a temporary activity becomes
    // real once, and later cells of it take the same activity.
    bool RefuseOnHoliday(const CSchedCell& cell);
    // Appends the record to the open step's conflicts, which take its reference; without an open step
    // it is released and false returned.
    bool AddStepConflict(CSchedConflict* conflict);
    CObjActivity* MakeTempActivityReal(CObjTempActivity& temp, CListTempActivities* list);
    int PlaceActivityByPattern(CObjActivity& activity, const CSchedFilter& pattern, CSchedTimes* times,
                               const CDataObjChoices* choices, CSchedCellPtr* placed, bool checkDuplicate,
                               bool allocateAfter);
    // The pattern's days and times as the set's type orders its activities; the first date moves on
    // for activities that follow one another.
    int PlaceSetByPattern(CObjSet& set, CSchedFilter& pattern, const CPatternPlacement& how);
    // Each activity after the one before it on the day.
    int PlaceConsecutiveOnDay(CObjSet& set, const std::vector<CObjActivity*>& activities, const CSchedFilter& pattern,
                              const CDataObj& day, const CPatternPlacement& how);
    // Takes the placed cell out, lets the change edit it and files it again through the placement,
    // without its checks for duplicates; the cell joins out when given.
    void EditPlacedCell(CSchedCell& cell, CSchedCellPtr* out, const std::function<void(CSchedCell&)>& change);
    void BuildScaleLessons(CObjObjectLessons& scale, CDataObjs* moved);
    // A No Available Resource record of the activity's kind (with the cell, its time) in the open step.
    void RecordNoResource(CObjActivity& activity, int kind, const CSchedCell* cell);
    // Takes the lesson out and files a copy of it with the change activity, its choices and display
    // mark cleared; the copy joins out when given.
    void PlaceChangeCopy(const CSchedCell& cell, CObjActivity& change, CSchedCellPtr* out);
    // The object's blocks at the cell's time, gathered (the first's note, every block's properties),
    // changed and filed again, or left out when nothing is left.
    void EditBlocks(const CSchedCell& blockCell, const std::function<void(CString&, CObjProperties&)>& change);
    CSchedCellPtr GetBlocks(const CDataObj& object, const CSchedTime& time);
    CSchedLessons* FindScaleLessons(const CObj* obj) const;
    // The one array that the time scales of the objects that have one give.
    const CSchedLessonArray* GetCommonScaleArray(const CDataObjs& objs, const CDataObj& day, bool grid);
    // Day steps over dated days pass over the dates that a holiday blocks, when the calendar says so.
    bool SkipsHolidaysInSteps() const;
    bool IsStepHoliday(const CDataObj& day);
    // The lesson times that day steps read on a day: the cell's activity's, or its blocked object's.
    const CSchedLessonArray* GetStepLessons(const CSchedCell& cell, const CDataObj& day);
    // What laying out one cell reads throughout.
    struct CCellLayout {
        const CSchedCell& cell;
        const CSchedBrowse* browse;
        const CSchedCellLength& offset;
        const CSchedTime& destination;
        CSchedTimes& out;
        bool skipBreaks;
    };
    // The first lesson of the next shown day, with the end unset; false without one.
    bool MoveToNextDayStart(const CCellLayout& layout, CSchedTime& at);
    // further: the periods after the first.
    bool LayOutByPeriods(const CCellLayout& layout, int offset, int further);
    bool LayOutByMinutes(const CCellLayout& layout, const CSchedTime& own);

    // The document is busy for as long as one lives.
    class CBusyScope {
    public:
        explicit CBusyScope(CVantorDoc& document) : m_busy(document.m_nBusy) { ++m_busy; }
        ~CBusyScope() { --m_busy; }
        CBusyScope(const CBusyScope&) = delete;
        CBusyScope& operator=(const CBusyScope&) = delete;

    private:
        std::atomic<int>& m_busy;
    };

    struct CRetiredLessons {
        std::shared_ptr<CSchedLessons> lessons;
        DWORD retiredAt;
    };

    CLockable<std::vector<CVantorAppThread*>> m_AppThreads;
    CVantorFileDesc m_FileDesc;
    CDataContainerFile m_Container;
    int m_nOpenStatus = kOpenLoaded;
    bool m_bInitialized = false;
    std::atomic<int> m_nBusy = 0;  // loads and applied steps under way
    std::atomic<bool> m_bChangedOnDisk = false;  // set on the watcher's thread
    CUtilFileChangeEvent m_FileWatch{this};
    std::unique_ptr<CObjSchool> m_pSchool;
    std::unique_ptr<CVantorDocOptions> m_pOptions;
    std::unique_ptr<CVantorDocConstraints> m_pConstraints;
    std::unique_ptr<CVantorDocPart> m_pReportData;
    std::vector<std::unique_ptr<CSchedWeek>> m_Weeks;  // each owns its days
    std::vector<CSchedDay*> m_Days;
    CDataObjs m_CalendarObjects;
    CSchedSchedules m_Schedules{*this, true, nullptr};
    CSchedChanges m_Changes{*this, m_Schedules};
    CSchedConflicts m_Conflicts{*this, m_Schedules};
    std::atomic<int> m_CellsModifiedFrozen = 0;
    CSchedUndoVantorDoc m_UndoDocument{*this};
    CSchedUndo m_Undo{m_UndoDocument};
    // Shared, so that a reader holding one of their arrays keeps its set (CSchedLessons::Hold).
    std::vector<std::shared_ptr<CSchedLessons>> m_DayLessons;
    std::vector<CRetiredLessons> m_RetiredLessons;
    std::shared_ptr<CSchedLessons> m_pDefaultLessons;
    std::array<std::shared_ptr<CSchedLessons>, 6> m_KindLessons;
    CSchedLessons m_Lessons;
    std::map<const CObj*, CSchedLessons*> m_LessonsByKey;
    std::array<std::atomic<int>, kModifiedParts> m_Modified{};
    std::array<std::atomic<int>, kModifiedParts> m_ModifiedFrozen{};
    CVantorDocStatsFiller m_StatsFiller{*this};
    CVantorSharingClientPtr m_pSharingClient;
    int m_nKeptShareVersion = 0;
};

// The views of the current document bring the frame's command bars up to date (its caption items
// follow whether the file is shared).
void RefreshFrameCaptionItems();
