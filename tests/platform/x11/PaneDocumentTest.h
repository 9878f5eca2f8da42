#pragma once
// For the X11 tests of the side pane's tabs: the program's document window on a thread of its own, with
// the side pane and the mini bar the program gives it, opened on a timetable file of the test's folder;
// the tests add the creators of their own panes and strips.

#include "app/VantorApp.h"
#include "app/VantorChildFrame.h"
#include "app/VantorIconStrips.h"
#include "app/VantorMainFrame.h"
#include "app/VantorProgramServices.h"
#include "app/VantorUIThread.h"
#include "controls/drop/CtrlDropDown.h"
#include "document/VantorDocView.h"
#include "graphics/GrfxUiMetrics.h"
#include "grid/cells/GridCells.h"
#include "model/SchedFilter.h"
#include "model/SchedTime.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/mfc/WinThread.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/sync/Wait.h"
#include "tests/platform/x11/VirtualDisplay.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "views/VantorView.h"
#include "views/VantorViewCreators.h"
#include "views/VantorViewGridHosts.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace x11::test {

// The side pane's maker of a pane, keeping the pane it made where the test finds it.
template <class Pane, std::unique_ptr<CVantorSidePanePane> (*Make)(CVantorView&)>
struct NotedPane {
    static std::unique_ptr<CVantorSidePanePane> Create(CVantorView& view)
    {
        std::unique_ptr<CVantorSidePanePane> pane = Make(view);
        made = dynamic_cast<Pane*>(pane.get());
        return pane;
    }
    static inline Pane* made = nullptr;
};

class PaneDocumentTest : public testing::Test {
protected:
    static constexpr DWORD kPanePatience = 10000;

    PaneDocumentTest()
    {
        InitUiMetrics();
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        RegisterDropDownClass();
        SetGridHostLookup(&m_gridHosts);
        m_viewCreators.sidePane = &CreateSidePaneBar;
        m_viewCreators.miniBar = &CreateMiniBar;
        SetVantorViewCreators(&m_viewCreators);
        SetVantorPaneCreators(&m_paneCreators);
        m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                                   RUNTIME_CLASS(CVantorChildFrame), RUNTIME_CLASS(CVantorView)));
    }
    ~PaneDocumentTest() override
    {
        CloseDocument();
        SetVantorPaneCreators(nullptr);
        SetVantorViewCreators(nullptr);
        SetGridHostLookup(nullptr);
    }

    // The window closed and its thread ended; a test whose members answer the close calls it first.
    void CloseDocument()
    {
        if (m_thread == nullptr)
            return;
        if (const HWND frame = m_thread->GetMainWnd())
            PostMessage(frame, WM_CLOSE, 0, 0);
        EXPECT_EQ(WaitForSingleObject(m_thread->m_hThread, kPanePatience), WAIT_OBJECT_0);
        m_thread.reset();
    }

    // The view once its grid shows the file's lessons.
    CVantorView* Open(const CString& file)
    {
        m_thread.reset(static_cast<CVantorUIThread*>(
            AfxBeginThread(RUNTIME_CLASS(CVantorUIThread), THREAD_PRIORITY_NORMAL, 0, CREATE_SUSPENDED)));
        if (m_thread == nullptr)
            return nullptr;
        m_thread->m_bAutoDelete = FALSE;
        m_thread->m_FileDesc = CVantorFileDesc(file, CString(), -1);
        m_thread->m_FileDesc.SetPassword(CString());
        m_thread->ResumeThread();
        CVantorView* view = nullptr;
        PumpUntil([&] {
            auto* const frame = dynamic_cast<CVantorMainFrame*>(m_thread->m_pMainWnd);
            view = frame != nullptr ? dynamic_cast<CVantorView*>(frame->GetView()) : nullptr;
            CGridCells* const grid = view != nullptr ? view->m_gridView.GetGrid() : nullptr;
            return grid != nullptr && grid->m_hWnd != nullptr && IsWindowVisible(grid->m_hWnd) && !grid->IsBodyEmpty();
        }, kPanePatience);
        return view;
    }

    // The program's sample week, copied into the test's folder and opened.
    CVantorView* OpenSampleWeek()
    {
        const std::filesystem::path sample =
            std::filesystem::path(VANTOR_PROGRAM).parent_path() / "Sample" / "High School" / "High School Week.plorx8";
        std::filesystem::copy_file(sample, m_folder.Native("Week.plorx8"));
        return Open(m_folder.Path(L"Week.plorx8").c_str());
    }

    // A screen point as xdotool takes it.
    static std::string PointText(POINT point) { return std::to_string(point.x) + " " + std::to_string(point.y); }
    static void ClickAtPoint(POINT point) { RunCommand("xdotool mousemove " + PointText(point) + " click 1"); }
    // Under load a window may take a click before it has settled on the display, where the click falls
    // beside its target: the point is asked for and clicked again until the click is seen to work.
    template <class Where, class Done>
    static bool ClickUntil(Where where, Done done, DWORD patience = kPanePatience)
    {
        return PumpUntil([&] {
            ClickAtPoint(where());
            return PumpUntil(done, 1000);
        }, patience);
    }
    static void DoubleClickAtPoint(POINT point)
    {
        RunCommand("xdotool mousemove " + PointText(point) + " sleep 0.2 click --repeat 2 --delay 80 1");
    }
    // Whether the grid of the view's active browse has the time alone selected.
    static bool SelectsTime(CVantorView& view, const CSchedTime& time)
    {
        const CSchedBrowse* const browse = view.m_pActiveBrowse;
        if (browse == nullptr)
            return false;
        const CSchedFilter selected = view.GetSelectionFilter(*browse);
        return selected.m_days.GetCount() == 1 && selected.m_days.GetAt(0) == time.m_obj
            && selected.m_start == time.m_start && selected.m_end == time.m_end;
    }

    FileTestFolder m_folder;
    CVantorApp m_app;
    ::test::EnglishVocabulary m_vocabulary{m_app};
    CVantorProgramServices m_services;
    CVantorViewGridHosts m_gridHosts;
    CVantorViewCreators m_viewCreators;
    CVantorPaneCreators m_paneCreators;
    std::unique_ptr<CVantorUIThread> m_thread;

private:
    static constexpr UINT kDocumentResource = 129;
};

}  // namespace x11::test
