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
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/threads/UtilFileChangeEvent.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/threads/UtilThreadSafeBase.h"
#include "model/seams/ObjTreeDocument.h"
#include "platform/mfc/CollectionHelpers.h"
#include "platform/mfc/Map.h"
#include "platform/mfc/OleDateTime.h"
#include "platform/mfc/String.h"
#include "schedule/SchedCellLength.h"
#include "schedule/SchedCellPtr.h"
#include "schedule/SchedChanges.h"
#include "schedule/SchedConflicts.h"
#include "schedule/SchedDocument.h"
#include "schedule/SchedLessons.h"
#include "schedule/SchedSchedules.h"

#include <array>
#include <atomic>
#include <initializer_list>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class CDataEnums;
class CObjObjectLessons;
class CObjSchool;
class CObjsPlannedDays;
class CSchedBrowse;
class CSchedCell;
class CSchedDay;
class CSchedLessonArray;
class CSchedObjectStats;
class CSchedTimes;
class CSchedWeek;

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

class CVantorDoc : public CUtilThreadSafeReadWriteCriticalSection,
                   public CUtilFileChangeOwner,
                   public CUtilThreadSafeBase,
                   public CSchedDocument,
                   public CObjTreeDocument {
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
    // and report rows, then what the container holds.
    bool InitializeContents();
    bool IsInitialized() const { return m_bInitialized; }
    // The institution, the options, the calendar and the lesson times, the report rows and the
    // constraints from the container; nothing is modified afterwards.
    void LoadFromContainer();
    CVantorDocOptions* GetOptions() const { return m_pOptions.get(); }
    CVantorDocPart* GetConstraints() const { return m_pConstraints.get(); }
    CVantorDocPart* GetReportData() const { return m_pReportData.get(); }

    // The application thread shows the document from now on; it must leave (LeaveDocument) as it ends.
    void AddAppThread(CVantorAppThread& thread);
    // True when the list is empty afterwards: then the thread deletes the document.
    bool RemoveAppThread(CVantorAppThread& thread);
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

    // Whether the command (a phrase id) is available now, by the document's state and the calling
    // thread's view, side pane and connection. A main window without a view enables everything; a
    // thread without a main window, a worker's too, is answered as without a view.
    bool IsCommandEnabled(UINT command) override;

    // Whether the institution is in another mode than editing.
    bool IsViewOnly() const;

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
    bool IsWorkingDay(const COleDateTime& date, const CDataEnums* weekdays);
    // The working days from b to a, negative when a lies before b; c is not read.
    int CountWorkingDays(const COleDateTime& a, const COleDateTime& b, const COleDateTime& c, const CDataEnums* weekdays);
    // The date moved by that many working days: forward from the date itself, backward from the day
    // before it.
    COleDateTime AddWorkingDays(const COleDateTime& date, int count, const CDataEnums* weekdays);
    COleDateTime ShiftByWorkingDays(const COleDateTime& oldFrom, const COleDateTime& oldTo, const COleDateTime& newFrom,
                                    const CDataEnums* countWeekdays, const CDataEnums* moveWeekdays);
    const std::vector<CSchedDay*>& GetDays() const { return m_Days; }
    const CDataObjs& GetCalendarObjects() const { return m_CalendarObjects; }

    // The lesson sets of the time scales: the institution's default, one per kind of resource, and one
    // per time scale of some objects; students' are asked before teachers'. Sets that are replaced are
    // retired, and freed by the first keep-release 30 seconds after (by the message clock), so that a
    // thread that took an array before may finish with it.
    void BuildLessonArrays(bool refit);
    void ReleaseLessonArrays(bool keep);
    // Periods, period lists or time scales changed: the sets are built again and the views reload
    // them; days or weeks changed: the calendar is.
    void RebuildAfterChange(const CDataArrMap<int>& kinds, bool refit);
    void ReleaseCalendar(bool keep);
    CSchedLessons* GetObjectLessons(const CDataObj& obj);
    CSchedLessons* GetActivityLessons(const CDataObj& activity, bool acceptEmpty);
    // The arrays of an object, an activity or set, a list of objects and a cell on the day; grid lets
    // a set answer with its time grid, fallback with the kind's and the default set's.
    const CSchedLessonArray* GetTimeScaleArray(const CObj* obj, const CDataObj& day, bool grid, bool changes);
    const CSchedLessonArray* GetLessonArray(const CDataObj& obj, const CDataObj& day, bool grid, bool changes,
                                            bool fallback);
    const CSchedLessonArray* GetActivityLessonArray(const CDataObj& activity, const CDataObj& day, bool grid);
    // None when the objects' arrays differ.
    const CSchedLessonArray* GetListLessonArray(const CDataObjs& objs, const CDataObj& day, bool grid);
    // offGrid tells a cell whose time the lessons do not cover.
    const CSchedLessonArray* GetCellLessonArray(const CSchedCell& cell, const CDataObj& day, bool* offGrid);
    const CSchedLessons& GetAllLessons() const { return m_Lessons; }
    // The institution-wide set; null before the sets are built.
    CSchedLessons* GetInstitutionLessons() const { return m_pDefaultLessons.get(); }
    int CountRetiredLessonSets() const;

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

    // What the schedules ask of the document.
    CSchedScheduleSet* GetMainSchedules() override { return &m_Schedules; }
    CSchedDay* GetNextScheduleDay(const CSchedDay& day) override;
    void LoadCells(const CSchedDay& day) override;
    bool IsHolidayDate(const COleDateTime& date) override;
    bool IsDayLessonArray(const CSchedLessonArray& lessons, const CDataObj& day) override;
    CDataObjs GetSourceDays(const CDataObj& day) override;
    bool IsChangedDay(const CDataObj& day) override;
    int GetSequenceNumber(const CSchedCell& cell) override;
    const CSchedLessonArray* GetActivityLessonArray(const CDataObj& activity, const CSchedTime& time) override;
    const CSchedLessonArray* GetLessonArray(const CDataObj& obj, const CSchedTime& time) override;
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

    // What the trees of collections ask of the document.
    bool IsSharedWritable() override { return false; }
    bool BeginUndoDepth(const CString& title, bool shared, const RECT* questionRect) override;
    void EndUndoDepth() override;
    void SendListSort(int kind, int propId, bool ascending, int subPropId) override;
    void OnKindsChanged(const CDataArrMap<int>& kinds) override;

    // The container's header part names it a timetable; a wrong password leaves it unreadable.
    static bool HasHeaderPart(CDataContainerFile& container);

private:
    // The descriptor's file into the container: a status. An empty or missing file is a new timetable.
    static int ReadContainerFile(CVantorFileDesc& desc, CDataContainerFile& container);
    int LoadLocalFile();
    int LoadRemoteFile(CDataContainerFile& received);
    // Every planned and changes day counts as read, with no stored schedule.
    void ResetDayFlags();
    bool IsInFileMap();
    // Under the thread map's lock, the views' or the frames' windows of the threads that show the
    // document, each with its thread's id, in the order of the ids.
    std::vector<std::pair<DWORD, HWND>> CollectWindows(bool views);
    HWND GetNextWnd(POSITION& pos, bool views);
    CObjsPlannedDays* GetPlannedDays() const;
    // The days whose timetable the planned day follows, composed days taken apart.
    CDataArrMap<CSchedDay*> ResolveSourceDays(const CSchedDay& day);
    CSchedDay* CreateDaySchedule(const CDataObj& day, CSchedWeek* week);
    CSchedWeek* CreateWeekSchedule(const CDataObj& week);
    void BuildScaleLessons(CObjObjectLessons& scale, CDataObjs* moved);
    CSchedLessons* FindScaleLessons(const CObj* obj) const;
    // The one array that the objects that give one give; their time scales' alone with viaScales.
    const CSchedLessonArray* GetCommonLessonArray(const CDataObjs& objs, const CDataObj& day, bool grid, bool viaScales);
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

    struct CRetiredLessons {
        std::unique_ptr<CSchedLessons> lessons;
        DWORD retiredAt;
    };

    CLockable<std::vector<CVantorAppThread*>> m_AppThreads;
    CVantorFileDesc m_FileDesc;
    CDataContainerFile m_Container;
    int m_nOpenStatus = kOpenLoaded;
    bool m_bInitialized = false;
    CUtilFileChangeEvent m_FileWatch{this};
    std::unique_ptr<CObjSchool> m_pSchool;
    std::unique_ptr<CVantorDocOptions> m_pOptions;
    std::unique_ptr<CVantorDocPart> m_pConstraints;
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
    std::vector<std::unique_ptr<CSchedLessons>> m_DayLessons;
    std::vector<CRetiredLessons> m_RetiredLessons;
    std::unique_ptr<CSchedLessons> m_pDefaultLessons;
    std::array<std::unique_ptr<CSchedLessons>, 6> m_KindLessons;
    CSchedLessons m_Lessons;
    std::map<const CObj*, CSchedLessons*> m_LessonsByKey;
    std::array<std::atomic<int>, kModifiedParts> m_Modified{};
    std::array<std::atomic<int>, kModifiedParts> m_ModifiedFrozen{};
    CVantorDocStatsFiller m_StatsFiller{*this};
};
