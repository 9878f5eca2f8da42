#pragma once
// What the document asks of the application threads, one per window: the thread's document, the
// wording of its institution, its main window and that window's view, the view's page and mode, the
// side pane's tab, its sharing connection and its user. The application shell's threads answer it
// and keep the process-wide thread map, which they install here as the shell starts; tests install
// threads and a map of their own. Without a map no thread is an application thread.
//
// The map holds each application thread under its own thread id, and each worker registered by
// CVantorAppThreadAddRemoveToMap under the worker's id with its owner's thread as the value.

#include "foundation/threads/UtilThreadSafe.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <memory>

class CDataContainerFile;
class CGridCellRanges;
class CSchedBrowse;
class CSchedPropBrowse;
class CSchedUndoDepth;
class CVantorDoc;
class CVantorFileDesc;
class CVantorRemoteConnection;

// The view of a thread's main frame, as command availability reads it.
class CVantorThreadView {
public:
    static constexpr int kPageTimetable = 1;
    static constexpr int kPageReports = 2;
    static constexpr int kModeInteractive = 0;
    static constexpr int kModeAutomatic = 1;
    static constexpr int kModeDailyChanges = 2;

    virtual int GetViewPage() const = 0;
    virtual int GetScheduleMode() const = 0;
    // Whether the report pane holds a report.
    virtual bool HasReport() const = 0;
    // The report type and object kind of the report the reports page shows; false without one.
    virtual bool GetShownReport(int& reportType, int& objKind) const = 0;
    // The cell options type of the browse the timetable page shows; -1, the default's, without one.
    virtual int GetBrowseObjectType() const = 0;
    // Where a step is shown again after undo or redo: the page in the mode; a copy of the browse in a
    // tab, with the ranges selected; the constraints pane showing the browse's objects, and the
    // violations list refreshing those of the step's objects, each nothing without its pane.
    virtual void SetPageAndMode(int page, int mode) = 0;
    virtual void GoToBrowse(const CSchedBrowse& browse, const std::shared_ptr<const CGridCellRanges>& ranges) = 0;
    virtual void ShowConstraintObjects(const CSchedBrowse& browse) = 0;
    virtual void ShowStepViolations(const CSchedUndoDepth& step) = 0;
    // What the main frame shows, as a step keeps it: the screen rectangles of the grid that shows the
    // browse and of the command's toolbar button, each empty when there is none; the properties
    // pane's selection, of kind -1 without the pane.
    virtual RECT GetBrowseRect(const CSchedBrowse& browse) const = 0;
    virtual RECT GetCommandButtonRect(UINT command) const = 0;
    virtual CSchedPropBrowse GetPropertiesSelection() const = 0;
    // The view's state goes into the container, which the sharing server saves.
    virtual void StoreViewState(CDataContainerFile& container) = 0;

protected:
    ~CVantorThreadView() = default;
};

// The side pane of a thread's main frame.
class CVantorThreadPane {
public:
    static constexpr int kTabConstraints = 6;

    virtual int GetActiveTab() const = 0;
    // The pane shows the objects of the browse's selection.
    virtual void ShowObjectType(int selection) = 0;

protected:
    ~CVantorThreadPane() = default;
};

// A thread's connection to the sharing server, as its user logged in.
class CVantorThreadConnection {
public:
    static constexpr int kPermissionViewOnly = 2;

    virtual int GetUserPermission() const = 0;
    // The list text of the departments the user is limited to; empty for none.
    virtual CString GetDepartments() const = 0;
    // The sharing client that carries the connection; null while there is none.
    virtual CVantorRemoteConnection* GetSharingClient() = 0;

protected:
    ~CVantorThreadConnection() = default;
};

// The main frame of a thread, as the document's save requests ask it.
class CVantorThreadFrame {
public:
    // The file-name dialog with its password, opened in the folder: false when cancelled, else the
    // descriptor names the file chosen.
    virtual bool AskFileName(CVantorFileDesc& desc, const CString& folder) = 0;
    // A copy stored on the server: under another name than the one asked for (the user is shown
    // both), or at the path asked for; each told at the rectangle.
    virtual void ShowCopyNameChanged(const CString& requested, const CString& given, const RECT& at) = 0;
    virtual void ShowCopySaved(const CString& path, const RECT& at) = 0;

protected:
    ~CVantorThreadFrame() = default;
};

class CVantorAppThread {
public:
    virtual DWORD GetThreadId() const = 0;
    virtual CVantorDoc* GetDocument() const = 0;
    virtual void SetDocument(CVantorDoc* document) = 0;
    // The thread's phrases follow the wording of the institution's type, an index of the orientations.
    virtual void SetVocabularyVariant(int type) = 0;
    // Null while the thread has no main window, or no view in it.
    virtual HWND GetMainWnd() const = 0;
    virtual HWND GetViewWnd() const = 0;
    // The main window's status-area progress bar and progress text window, which long loops show
    // their progress on; null without them.
    virtual HWND GetProgressBarWnd() const = 0;
    virtual HWND GetProgressTextWnd() const = 0;
    virtual CVantorThreadView* GetView() = 0;
    virtual CVantorThreadPane* GetSidePane() = 0;
    // Null for a document opened from the disk.
    virtual CVantorThreadConnection* GetConnection() = 0;
    // Null while the thread has no main window.
    virtual CVantorThreadFrame* GetFrame() = 0;
    // The connected user's name, which names the holder of the document's write lock.
    virtual CString GetUserName() const = 0;

protected:
    ~CVantorAppThread() = default;
};

using CVantorAppThreadMap = CLockable<std::map<DWORD, CVantorAppThread*>>;

// Null removes the map.
void SetAppThreadMap(CVantorAppThreadMap* map);
// Null without a map.
CVantorAppThreadMap* GetAppThreadMap();

// The calling thread's application thread: its own entry, else that of the working thread's starter;
// null when there is neither.
CVantorAppThread* GetCurrentVantorAppThread();
// The document of the calling thread's application thread, or null.
CVantorDoc* GetCurrentDoc();
// The main window of the calling application thread; null on any other thread, workers too.
HWND GetThreadMainWnd();
// The screen rectangle of the calling thread's toolbar button of the command; empty without a view.
RECT GetCurrentCommandButtonRect(UINT command);

// Under the map's lock, each application thread in the order of the ids; workers' entries are passed
// over. Nothing without a map.
template <class Visit>
void ForEachAppThread(Visit visit)
{
    CVantorAppThreadMap* map = GetAppThreadMap();
    if (map == nullptr)
        return;
    CUtilThreadSafeLock lock(*map);
    for (const auto& [threadId, thread] : *map) {
        if (thread->GetThreadId() == threadId)
            visit(*thread);
    }
}

// The calling thread enters the map as the application thread itself, and answers the map's entry
// count; while it stays entered, the lookups above take no lock on it.
int EnterAppThread(CVantorAppThreadMap& map, CVantorAppThread& thread);
// The calling thread's entry goes; on the thread's own thread also the workers entered on its behalf,
// whose lookups then no longer find it.
void LeaveAppThread(CVantorAppThreadMap& map, const CVantorAppThread& thread);

// While it lives, the calling worker thread is entered under the application thread, so that the
// lookups above answer for it as for that thread. Nothing without a map or without a thread.
class CVantorAppThreadAddRemoveToMap {
public:
    explicit CVantorAppThreadAddRemoveToMap(CVantorAppThread* owner);
    ~CVantorAppThreadAddRemoveToMap();
    CVantorAppThreadAddRemoveToMap(const CVantorAppThreadAddRemoveToMap&) = delete;
    CVantorAppThreadAddRemoveToMap& operator=(const CVantorAppThreadAddRemoveToMap&) = delete;

private:
    CVantorAppThreadMap* m_map = nullptr;
};
