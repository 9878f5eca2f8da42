/*
 * Tests the database command of the main frame from the message to the changed document, and the
 * working copy behind the dialog on its own. In the first test a timer callback acts as the user,
 * because the command does not return until the dialog closes; it leaves what it saw in a global
 * for the test to check. The second test applies a copy unchanged and then with one renamed room,
 * and reads the undo journal to see what was written.
 */
#include "views/database/VantorDbServices.h"

#include "controls/BaseDialog.h"
#include "controls/BaseDialogBase.h"
#include "controls/ThreadMainWindow.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjProperty.h"
#include "model/Objs.h"
#include "platform/ui/messages/Timers.h"
#include "tests/views/TestTimetableWindow.h"
#include "views/database/VantorDbDlg.h"
#include "views/database/VantorDbWorkingCopy.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace test {
namespace {

// What the dialog showed as the main frame ran it, and the room renamed in it before OK.
struct ShownDialog {
    bool shown = false;
    bool namedToFrame = false;
    bool viewClosed = false;
};
// Global because a timer callback gets no pointer of the caller's; the test resets it before
// setting the timer.
ShownDialog g_shownDialog;

void RenameAndConfirm(HWND, UINT, UINT_PTR timer, DWORD)
{
    // The timer would otherwise repeat. It belongs to no window, so it is stopped by the id passed
    // in.
    KillTimer(nullptr, timer);
    CThreadMainWindow* const main = GetThreadMainWindow();
    CBaseDialogBase* const head = main != nullptr ? main->GetModalDialogHead() : nullptr;
    auto* const dialog = head != nullptr ? dynamic_cast<CVantorDbDlg*>(head->owner) : nullptr;
    // Leaves shown false, which the test then reports.
    if (dialog == nullptr)
        return;
    g_shownDialog.shown = true;
    g_shownDialog.viewClosed = dynamic_cast<CVantorMainFrame*>(AfxGetMainWnd())->GetView() == nullptr;
    // The room is renamed in the dialog's school; OK carries the name into the document.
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
    // Undoes the installation after each test, so that it does not last beyond the fixture.
    ~VantorDbServicesTest() override { RemoveVantorDatabase(); }
};

TEST_F(VantorDbServicesTest, TheDatabaseCommandRunsTheDialogOnTheFramesDocumentAndShowsTheTimetableWindowAgain)
{
    OpenTimetable({{L"T", L"<T><t i=\"T1\" N=\"Tom\"/></T>"}, {L"R", L"<R><r i=\"R1\" N=\"Room 1\"/></R>"}});
    // Fetched now, since the view it is reached through closes while the dialog runs.
    CVantorDoc* const document = m_view->GetDoc();
    g_shownDialog = {};
    // The timer has to be set before the command is sent, as SendMessage blocks while the dialog
    // is open; the dialog's own message loop then delivers the timer.
    SetTimer(nullptr, 0, 10, &RenameAndConfirm);
    m_frame->SendMessage(WM_COMMAND, ID_DATABASE, 0);
    DrainMessages();

    EXPECT_TRUE(g_shownDialog.shown);
    EXPECT_TRUE(g_shownDialog.viewClosed) << "the timetable window closes while the dialog runs";
    EXPECT_EQ(document->GetSchool()->FindObjectById(L"R1")->m_strName, L"Hall");
    EXPECT_NE(m_frame->GetView(), nullptr) << "the timetable window is back";
    EXPECT_EQ(document->GetUndo().GetUndoCount(), 1);
}

TEST_F(VantorDbServicesTest, TheCopyOfTheSampleHoldsNoDifferenceFromItsDocument)
{
    std::filesystem::copy_file(VANTOR_SAMPLE, m_folder.Native("Sample.plorx8"));
    CVantorFileDesc desc(m_folder.Path(L"Sample.plorx8").c_str(), CString(), -1);
    desc.SetPassword(CString());
    m_frame->OpenFile(desc, nullptr);
    DrainMessages();
    auto* const view = dynamic_cast<CVantorView*>(m_frame->GetView());
    ASSERT_NE(view, nullptr);
    CVantorDoc& document = *view->GetDoc();
    // Makes sure that the equal counts below are not merely 0 and 0.
    ASSERT_GT(document.GetSchool()->GetObjs(kKindRoom)->m_list.GetCount(), 0);

    CVantorDbWorkingCopy copy;
    copy.CopyFrom(document);
    EXPECT_EQ(copy.GetSchool().GetObjs(kKindRoom)->m_list.GetCount(), document.GetSchool()->GetObjs(kKindRoom)->m_list.GetCount());
    // Apply succeeds even with nothing to write, and then records no undo step.
    ASSERT_TRUE(copy.Apply(document, CVantorDbDlg::kTitlePhrase, RECT{}));
    EXPECT_EQ(document.GetUndo().GetUndoCount(), 0) << "an unchanged copy changes nothing";

    // One room renamed is the one change of the step.
    CObj* const room = document.GetSchool()->FindObjectById(L"R1", kKindRoom);
    ASSERT_NE(room, nullptr);
    {
        // The scope is held while the copy's objects are looked up and changed, and the block ends
        // it before Apply.
        const CObjInstitutionScope scope = copy.Scope();
        CObj* const working = copy.GetSchool().FindObjectById(L"R1", kKindRoom);
        ASSERT_NE(working, nullptr);
        working->SetPropertyValue(CObjProperty(kPropName, CObjPropertyValue(L"Hall")));
    }
    ASSERT_TRUE(copy.Apply(document, CVantorDbDlg::kTitlePhrase, RECT{}));
    ASSERT_EQ(document.GetUndo().GetUndoCount(), 1);
    const auto& objects = document.GetUndo().GetUndoSteps().back().GetData()->m_objects;
    ASSERT_EQ(objects.size(), 1u);
    // The step is keyed by the document's room, not by its counterpart in the copy.
    EXPECT_EQ(objects.begin()->first, room);
    EXPECT_EQ(room->m_strName, L"Hall");
}

}  // namespace
}  // namespace test
