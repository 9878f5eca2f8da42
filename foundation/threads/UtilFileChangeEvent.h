#pragma once
// Watches files, local or on network shares, from a worker thread that looks at each file's
// last-write time once a second, and tells the owner when a file changed, vanished or came back.
// Polling works the same on every kind of path, where change notifications do not.
//
// The set is read only by the watching thread while it runs and changed only while no thread runs
// (adding a file stops and restarts it), so no lock guards it.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <map>
#include <memory>

class CUtilFileChangeOwner {
public:
    enum Change { kChanged = 0, kGone = 1, kBack = 2 };

    // On the watching thread; the path as it was added.
    virtual void OnFileChanged(int change, const CString& path);

protected:
    ~CUtilFileChangeOwner() = default;
};

// One watched file.
class CUtilFileInfo {
public:
    // Looks at the file now: present with its time, or not present with an invalid time.
    explicit CUtilFileInfo(const CString& path);
    virtual ~CUtilFileInfo() = default;

    CString m_path;
    bool m_present = false;
    COleDateTime m_recorded;
    // A change away from a recorded time equal to this one is not reported.
    COleDateTime m_expected;
};

// The local time of a file time to the whole second; invalid unless every conversion succeeds and
// the date gives back the same calendar fields.
COleDateTime FileTimeToLocalDate(const FILETIME& time);

class CUtilFileChangeEvent {
public:
    explicit CUtilFileChangeEvent(CUtilFileChangeOwner* owner);
    virtual ~CUtilFileChangeEvent();
    CUtilFileChangeEvent(const CUtilFileChangeEvent&) = delete;
    CUtilFileChangeEvent& operator=(const CUtilFileChangeEvent&) = delete;

    // Watches just this file from now on.
    void Watch(const CString& path, const COleDateTime& expected);
    // Nothing for a path already watched, whatever its expected time.
    void AddFile(const CString& path, const COleDateTime& expected);
    // Nothing when the thread runs already; a thread that cannot start leaves the watcher idle.
    void Start();
    // Blocks until the current look at the files has finished; nothing when no thread runs.
    void Stop();
    void RemoveAll();

private:
    static int WatchFilesThread(LPVOID watcher);
    void LookAtFiles();

    CUtilFileChangeOwner* const m_owner;
    HANDLE m_stopEvent = nullptr;  // auto-reset
    std::map<CString, std::unique_ptr<CUtilFileInfo>> m_files;
    HANDLE m_thread = nullptr;  // a duplicate of the watching thread's handle while it runs
};
