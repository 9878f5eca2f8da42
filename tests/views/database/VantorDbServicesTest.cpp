#include "views/database/VantorDbServices.h"

#include "controls/BaseDialog.h"
#include "controls/BaseDialogBase.h"
#include "controls/ThreadMainWindow.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "platform/ui/messages/Timers.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/database/VantorDbDlg.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// What the dialog showed as the main frame ran it, and the room renamed in it before OK.
struct ShownDialog {
    bool shown = false;
    bool namedToFrame = false;
    bool viewClosed = false;
};
ShownDialog g_shownDialog;

void RenameAndConfirm(HWND, UINT, UINT_PTR timer, DWORD)
{
    KillTimer(nullptr, timer);
    CThreadMainWindow* const main = GetThreadMainWindow();
    CBaseDialogBase* const head = main != nullptr ? main->GetModalDialogHead() : nullptr;
    auto* const dialog = head != nullptr ? dynamic_cast<CVantorDbDlg*>(head->owner) : nullptr;
    if (dialog == nullptr)
        return;
    g_shownDialog.shown = true;
    g_shownDialog.viewClosed = dynamic_cast<CVantorMainFrame*>(AfxGetMainWnd())->GetView() == nullptr;
    CObj* const room = dialog->GetSchool().FindObjectById(L"R1");
    room->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Hall")));
    dialog->SendMessage(WM_COMMAND, IDOK, 0);
}

class VantorDbServicesTest : public TimetableWindowTest {
protected:
    VantorDbServicesTest()
    {
        // As the program's start registers it.
        RegisterBaseDialogClass();
        InstallVantorDatabase();
    }
    ~VantorDbServicesTest() override { RemoveVantorDatabase(); }
};

TEST_F(VantorDbServicesTest, TheDatabaseCommandRunsTheDialogOnTheFramesDocumentAndShowsTheTimetableWindowAgain)
{
    OpenTimetable({{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}, {L"R", L"<R><r i=\"R1\" N=\"Room 1\"/></R>"}});
    CVantorDoc* const document = m_view->GetDoc();
    g_shownDialog = {};
    SetTimer(nullptr, 0, 10, &RenameAndConfirm);
    m_frame->SendMessage(WM_COMMAND, ID_DATABASE, 0);
    DrainMessages();

    EXPECT_TRUE(g_shownDialog.shown);
    EXPECT_TRUE(g_shownDialog.viewClosed) << "the timetable window closes while the dialog runs";
    EXPECT_EQ(document->GetSchool()->FindObjectById(L"R1")->m_strName, L"Hall");
    EXPECT_NE(m_frame->GetView(), nullptr) << "the timetable window is back";
    EXPECT_EQ(document->GetUndo().GetUndoCount(), 1);
}

}  // namespace
}  // namespace test
