#pragma once
// For the benchmarks of the timetable view: the main frame of a document thread, headless at 1024 x
// 768, whose documents show the timetable view, with the grids' host lookup as the program installs it.

#include "app/VantorChildFrame.h"
#include "app/VantorMainFrame.h"
#include "document/VantorDocView.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/cells/GridCells.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/support/EnglishVocabulary.h"
#include "tools/BenchAppThread.h"
#include "views/VantorView.h"
#include "views/VantorViewGridHosts.h"

#include <string>

namespace bench {

inline void DrainMessages()
{
    MSG message;
    while (PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessage(&message);
}

class ViewWindow {
public:
    static constexpr UINT kDocumentResource = 129;

    // The application's profile lives in a temporary folder of that name.
    explicit ViewWindow(const std::string& name) : m_shell(name)
    {
        SetGridHostLookup(&m_gridHosts);
        InitUiMetrics();
        m_shell.App().AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                                           RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
        m_frame = new CVantorMainFrame(m_shell.Thread());
        m_made = m_frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW) != FALSE;
        m_shell.App().m_pMainWnd = m_frame;
        m_frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        m_frame->ShowWindow(SW_SHOW);
    }
    ~ViewWindow()
    {
        m_frame->DestroyWindow();
        m_shell.App().m_pMainWnd = nullptr;
        SetGridHostLookup(nullptr);
    }
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    bool IsMade() const { return m_made; }
    // The file opened as the File commands open it, until its first tab's grid is painted.
    CVantorView* Open(const CString& path)
    {
        CVantorFileDesc desc(path, CString(), -1);
        desc.SetPassword(CString());
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        auto* const view = dynamic_cast<CVantorView*>(m_frame->GetView());
        if (view != nullptr)
            Paint(*view);
        return view;
    }
    // The document goes too, so that the next open does not pay for tearing this one down.
    void Close()
    {
        m_frame->CloseDocumentWindow();
        m_frame->CloseDocument();
    }
    static void Paint(CVantorView& view)
    {
        if (CGridCells* const grid = view.m_gridView.GetGrid())
            RenderWindow(grid->m_hWnd);
    }

private:
    BenchAppThread m_shell;
    const test::EnglishVocabulary m_vocabulary{m_shell.App()};
    CVantorViewGridHosts m_gridHosts;
    CVantorMainFrame* m_frame = nullptr;
    bool m_made = false;
};

}  // namespace bench
