#pragma once
// One document window's user-interface thread: its message loop, its main frame, the document it
// shows and its rendering settings; or, without a window, the export or save-as of the file named on
// the command line. Every thread is entered in the process-wide thread map under its id, so that any
// code finds its window, thread, document and settings from the calling thread alone.

#include "app/VantorAppThreadGlobals.h"
#include "app/VantorThreadClient.h"
#include "document/VantorAppThread.h"
#include "document/VantorFileDesc.h"
#include "model/seams/ObjAppThread.h"
#include "platform/mfc/WinThread.h"

#include <atomic>
#include <memory>

class CVantorMainFrame;

class CVantorUIThread : public CWinThread,
                        public CVantorAppThread,
                        public CObjAppThread,
                        public CVantorAppThreadGlobals {
    DECLARE_DYNCREATE(CVantorUIThread)

public:
    CVantorUIThread() = default;
    CVantorUIThread(const CVantorUIThread&) = delete;
    CVantorUIThread& operator=(const CVantorUIThread&) = delete;

    BOOL InitInstance() override;
    int Run() override;

    // The map's entry of the calling thread becomes this thread; the map's entry count.
    int RegisterThread();
    // The calling thread's entry goes; on this thread also the workers registered on its behalf.
    void UnregisterThread();
    // Every thread of the map is asked to quit, and is waited for about two seconds at most.
    void QuitAllAppThreads();

    bool IsHeadless() const { return m_bExport || m_bSaveAs || m_bWithoutDisplay; }

    // What the document asks of its threads.
    DWORD GetThreadId() const override { return m_nThreadID; }
    CVantorDoc* GetDocument() const override { return m_pDocument; }
    void SetDocument(CVantorDoc* document) override { m_pDocument = document; }
    void SetVocabularyVariant(int type) override { m_nOrientation = type; }
    // Hides the framework's GetMainWnd, which the framework still reaches through its own class.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Woverloaded-virtual"
#endif
    HWND GetMainWnd() const override { return m_hMainWnd; }
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
    HWND GetViewWnd() const override { return m_hViewWnd; }
    HWND GetProgressBarWnd() const override;
    HWND GetProgressTextWnd() const override;
    CVantorThreadView* GetView() override { return m_pView; }
    CVantorThreadPane* GetSidePane() override { return nullptr; }
    CVantorThreadConnection* GetConnection() override { return m_pClient; }
    CVantorThreadFrame* GetFrame() override;
    CString GetUserName() const override;

    // What the institution asks of its thread.
    void SetThreadOrientation(int orientation) override { m_nOrientation = orientation; }
    void SendInstitutionChanged() override;

    int GetOrientation() const { return m_nOrientation; }
    // The frame becomes the thread's window, as its window is made; as it goes, the thread has none.
    // The frame is asked for on the thread alone.
    void SetMainFrame(CVantorMainFrame* frame);
    void FrameGone(const CVantorMainFrame& frame);
    // The view of the thread's main frame, as the view tells it on its thread; null while none.
    void SetView(CVantorThreadView* view, HWND window);
    // The sharing client that connected the thread, set on the thread; released and forgotten as the
    // thread's window or the thread ends.
    void SetClient(CVantorThreadClient* client) { m_pClient = client; }
    void ReleaseClient();

    // The runs without a window; each writes one line to the console log set when it fails, and
    // answers the process's exit code.
    int RunExport();
    int RunSaveAs();
    int RunWithoutDisplay();

    CVantorFileDesc m_FileDesc;  // the file to open; an empty path opens nothing
    bool m_bNewWindow = false;   // started by New Window
    bool m_bExport = false;
    CString m_strExportTarget;
    bool m_bSaveAs = false;
    CString m_strSaveAsTarget;
    // The back end shows no windows: the file is opened as the headless runs open it, and the run
    // says what the command line offers without a display.
    bool m_bWithoutDisplay = false;

protected:
    // The window run's frame, not yet made.
    virtual std::unique_ptr<CVantorMainFrame> NewMainFrame();

private:
    enum class Opening { kOpened, kNoFile, kNotFound, kNeedsPassword, kWrongPassword, kUnreadable };
    // A file named on the command line opens only when it exists and opens under its password: the one
    // given, else the empty one.
    Opening OpenWithoutWindow();
    // False, with the line written, when the file did not open.
    bool ReportOpening() const;
    // The file named on the command line opened and shown in the window, or the user told that it
    // is not there.
    void OpenNamedFile(CVantorMainFrame& frame);

    CVantorDoc* m_pDocument = nullptr;
    CVantorMainFrame* m_pFrame = nullptr;  // on this thread alone
    // Read by other threads, as the frame object is not: it may be going meanwhile.
    std::atomic<HWND> m_hMainWnd = nullptr;
    std::atomic<int> m_nOrientation = -1;
    std::atomic<CVantorThreadView*> m_pView = nullptr;
    std::atomic<HWND> m_hViewWnd = nullptr;
    std::atomic<CVantorThreadClient*> m_pClient = nullptr;
    Opening m_openResult = Opening::kNoFile;
};

// The process-wide map that start-up installs (SetAppThreadMap).
CVantorAppThreadMap& GetUIThreadMap();

// The calling thread's application thread: its own, or that of the working thread's starter; null
// for any other thread.
CVantorUIThread* GetCurrentUIThread();
// WM_CLOSE to each distinct main window of the map's threads.
void CloseAllAppWindows();
