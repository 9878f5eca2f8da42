#pragma once
// For the view's tests: the shell's main frame built and shown on the test's thread as its
// application thread builds it, the template's view the timetable view, the grids' host lookup,
// the UI metrics and the drop fields' class as the program has them, and a timetable of one teacher opened into it.

#include "app/VantorApp.h"
#include "app/VantorChildFrame.h"
#include "app/VantorMainFrame.h"
#include "app/VantorProgramServices.h"
#include "controls/drop/CtrlDropDown.h"
#include "controls/tree/CtrlTreeControls.h"
#include "document/VantorDoc.h"
#include "graphics/GrfxUiMetrics.h"
#include "document/VantorDocView.h"
#include "grid/cell/GridHost.h"
#include "model/institution/ObjSchool.h"
#include "platform/mfc/DocTemplate.h"
#include "platform/ui/windows/WindowState.h"
#include "tests/app/TestRegisteredThread.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ui/UiTestSupport.h"
#include "views/VantorView.h"
#include "views/VantorViewGridHosts.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test {

class TimetableWindowTest : public testing::Test {
protected:
    static constexpr UINT kDocumentResource = 129;

    // The template's view of the given class, a timetable view.
    explicit TimetableWindowTest(const CRuntimeClass* viewClass = RUNTIME_CLASS(CVantorView))
    {
        SetGridHostLookup(&m_gridHosts);
        // As the program's start makes them.
        InitUiMetrics();
        RegisterDropDownClass();
        m_app.AddDocTemplate(new CMultiDocTemplate(kDocumentResource, RUNTIME_CLASS(CVantorDocView),
                                                   RUNTIME_CLASS(CVantorChildFrame), viewClass));
        m_frame = new CVantorMainFrame(m_owner.m_thread);
        EXPECT_TRUE(m_frame->LoadFrame(kMainFrameResource, WS_OVERLAPPEDWINDOW));
        m_app.m_pMainWnd = m_frame;
        m_frame->SetWindowPos(nullptr, 0, 0, 1024, 768, SWP_NOZORDER);
        m_frame->ShowWindow(SW_SHOW);
    }
    ~TimetableWindowTest() override
    {
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
        LeaveDocument(m_owner.m_thread);
        SetGridHostLookup(nullptr);
    }

    using CParts = std::initializer_list<std::pair<const wchar_t*, const wchar_t*>>;

    // Opened under the empty password and shown, as the File commands do.
    void OpenTimetable(CParts parts = {{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}})
    {
        const CString path = m_folder.Path(L"One.plorx8").c_str();
        ASSERT_TRUE(WriteTimetableParts(path, L"", parts));
        OpenFile(path);
    }
    // A copy of the file, so that nothing of it changes, opened the same way.
    void OpenCopy(const std::filesystem::path& file)
    {
        std::filesystem::copy_file(file, m_folder.Native("Sample.plorx8"));
        OpenFile(m_folder.Path(L"Sample.plorx8").c_str());
    }
    void OpenFile(const CString& path, bool readOnly = false)
    {
        CVantorFileDesc desc(path, CString(), -1);
        desc.SetPassword(CString());
        desc.m_bReadOnly = readOnly;
        m_frame->OpenFile(desc, nullptr);
        DrainMessages();
        m_view = dynamic_cast<CVantorView*>(m_frame->GetView());
        ASSERT_NE(m_view, nullptr);
    }

    // A copy of the sample file, so that nothing of it changes, opened as the File commands open it.
    void OpenSampleCopy(const std::filesystem::path& sample, bool readOnly = false)
    {
        std::filesystem::copy_file(sample, m_folder.Native("Sample.plorx8"));
        OpenFile(m_folder.Path(L"Sample.plorx8").c_str(), readOnly);
    }

    // Objects of the opened timetable by their ids.
    CDataObj Obj(const wchar_t* id) const { return CDataObj(m_view->GetDoc()->GetSchool()->FindObjectById(id)); }
    CDataObjs Objs(std::initializer_list<const wchar_t*> ids) const
    {
        CDataObjs list;
        for (const wchar_t* id : ids)
            list.Add(Obj(id));
        return list;
    }

    FileTestFolder m_folder;
    CVantorViewGridHosts m_gridHosts;
    // The trees' owners reach the controls, as in the program.
    CCtrlTreeControls m_treeControls;
    CVantorApp m_app;
    CVantorProgramServices m_services;
    EnglishVocabulary m_vocabulary{m_app};
    RegisteredThread m_owner;
    CVantorMainFrame* m_frame = nullptr;
    CVantorView* m_view = nullptr;
};

}  // namespace test
