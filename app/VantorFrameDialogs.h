#pragma once
// The windows of later layers that the main frame opens around its documents: the loading window
// that covers the frame while a document window is built, the database dialog, the import of
// data files dropped on the frame or chosen in the import dialog, the server's users and announcements,
// the choice of backups to restore, the sharing dialog and the new-file form. Each layer installs its part as the program
// starts; until one is installed, nothing covers the frame while it loads (its progress runs on the
// status bar), the Database command leaves the window as it is, dropped data files are not imported,
// Import and the Sharing command do nothing, the server's users and announcements are not edited and a
// restore chooses nothing, as when cancelled, New while connected makes no file and the backup settings
// are not edited.

#include "platform/mfc/values/OleDateTime.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/WindowTypes.h"

#include <memory>
#include <vector>

class CBaseDialogBase;
class CDataMemoryXml;
struct CVantorRestoreChoice;
class CVantorMainFrame;
class CWnd;

class CVantorLoadingWindow {
public:
    virtual ~CVantorLoadingWindow() = default;

    // The window itself, made without a parent and not shown yet.
    virtual CWnd& GetWindow() = 0;
    // The progress bar and text that a load runs on while no document window was there to picture.
    virtual HWND GetProgressBar() const = 0;
    virtual HWND GetProgressText() const = 0;
};

// The automatic backup's process-wide settings as its dialog edits them.
struct CVantorAutoBackupSettings {
    bool afterSave = false;
    CString folder;
    CString otherFolder;
    int diskLimit = 0;  // megabytes per file
};

struct CVantorFrameDialogs {
    // keepsPicture: it shows a picture of the frame's window as it was, which it fades out from.
    std::unique_ptr<CVantorLoadingWindow> (*makeLoadingWindow)(bool keepsPicture) = nullptr;
    // The database dialog, modally, for the frame; while its window is open the dialog names it to the
    // frame (CVantorMainFrame::SetDatabaseDialog), and null as it closes.
    void (*runDatabaseDialog)(CVantorMainFrame& frame) = nullptr;
    // Whether the dialog is the import's; the files (full paths joined by "|") added to it, or an
    // import of the frame's document started with them.
    bool (*isImportDialog)(const CBaseDialogBase& dialog) = nullptr;
    void (*addImportFiles)(CBaseDialogBase& dialog, const CString& files) = nullptr;
    void (*startImport)(CVantorMainFrame& frame, const CString& files) = nullptr;
    // The server's settings document edited in the users or the announcements dialog; true when the
    // user confirmed.
    bool (*editServerUsers)(CVantorMainFrame& frame, CDataMemoryXml& settings) = nullptr;
    bool (*editServerAnnouncements)(CVantorMainFrame& frame, CDataMemoryXml& settings) = nullptr;
    // The restore dialog of the file's backups, from the server or the local folders, with the span from
    // the local clock to the server's; true when confirmed, the chosen backups in the choice.
    bool (*chooseBackups)(CVantorMainFrame& frame, const CString& fileTitle, const std::vector<CString>& backups,
                          bool fromServer, const COleDateTimeSpan& span, CVantorRestoreChoice& choice) = nullptr;
    // The import dialog for the calling thread's document, with the file named (empty for none); it
    // does nothing when the thread has no document.
    void (*openImportDialog)(const CString& file) = nullptr;
    // The sharing dialog, modally, told whether the frame shows no document: true when confirmed, with
    // the path of the file shared and whether it is to be opened for viewing only.
    bool (*runSharingDialog)(CVantorMainFrame& frame, bool withoutDocument, CString& sharedPath, bool& viewOnly) = nullptr;
    // The property-tree dialog's new-file form, modally, its name preset; true when confirmed, with the
    // name and the password entered.
    bool (*runNewFileForm)(CVantorMainFrame& frame, CString& name, CString& password) = nullptr;
    // The Save and Backup Settings dialog, modally: true when confirmed, its values stored.
    bool (*runSaveBackupSettings)(CVantorMainFrame& frame) = nullptr;
    // The Automatic Backup dialog, modally, on the settings given: true when confirmed, with the new ones.
    bool (*editAutoBackup)(CVantorMainFrame& frame, CVantorAutoBackupSettings& settings) = nullptr;
};

// Empty parts remove them.
void SetFrameDialogs(const CVantorFrameDialogs& dialogs);
const CVantorFrameDialogs& GetFrameDialogs();
