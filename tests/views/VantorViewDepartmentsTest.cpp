// The department button's choice: offered only with two departments or more, anchored at the button,
// and every answer that names all departments or one of them told to the views, the one already shown
// too.
#include "tests/views/TestTimetableWindow.h"

#include "app/VantorMainFrame.h"
#include "model/institution/ObjSchool.h"
#include "tests/app/TestMessageWindowWatch.h"

namespace test {
namespace {

// The timetable view that counts the refreshes of its grids, which a department change asks for.
class CDepartmentsView : public CVantorView {
    // Lets MFC create the view from its runtime class, which is how the fixture passes it on; it
    // needs the matching IMPLEMENT_DYNCREATE below.
    DECLARE_DYNCREATE(CDepartmentsView)

public:
    int refreshes = 0;

protected:
    // The base method is not called, so a refresh is counted but the grids are not rebuilt.
    void RefreshAllGrids() override { ++refreshes; }
};

IMPLEMENT_DYNCREATE(CDepartmentsView, CVantorView)

class VantorViewDepartmentsTest : public TimetableWindowTest {
protected:
    VantorViewDepartmentsTest() : TimetableWindowTest(RUNTIME_CLASS(CDepartmentsView)) {}
    void SetUp() override
    {
        // A failed opening ends the setup here, before the view is used.
        ASSERT_NO_FATAL_FAILURE(OpenTimetable());
        view = dynamic_cast<CDepartmentsView*>(m_view);
        ASSERT_NE(view, nullptr);
        school = m_view->GetDoc()->GetSchool();
    }
    // An empty name stands for all departments, the same state that kAllDepartmentsAnswer leads
    // to.
    void TearDown() override { school->SetCurrentDepartment(CString()); }
    // Replaces the whole list, so a test has exactly the departments it names.
    void SetDepartments(std::initializer_list<const wchar_t*> names) const
    {
        CDataObjStrs list;
        for (const wchar_t* const name : names)
            list.Add(CDataObjStr(name));
        school->m_departments = list;
    }
    // The message windows the department button brought up, each closed unanswered.
    std::vector<ShownMessageWindow> PressDepartmentButton()
    {
        MessageWindowWatch watch;
        // The watch has to be armed before the command is sent, since SendMessage returns only
        // after the handler has run, and with it the window it brings up.
        watch.Arm();
        m_frame->SendMessage(WM_COMMAND, ID_INSTITUTION_NAME, 0);
        DrainMessages();
        return watch.m_shown;
    }

    CDepartmentsView* view = nullptr;
    CObjSchool* school = nullptr;
};

TEST_F(VantorViewDepartmentsTest, WithOneDepartmentTheButtonOffersNothing)
{
    SetDepartments({L"Science"});
    EXPECT_TRUE(PressDepartmentButton().empty());
    EXPECT_EQ(m_view->GetDepartmentChoices(), nullptr);
}

TEST_F(VantorViewDepartmentsTest, TheChoiceShowsAtTheButtonAndClosingItChangesNothing)
{
    SetDepartments({L"Science", L"Humanities"});
    school->SetCurrentDepartment(L"Science");
    const int before = view->refreshes;
    const std::vector<ShownMessageWindow> shown = PressDepartmentButton();
    ASSERT_EQ(shown.size(), 1U);
    // The window's anchor must equal the rectangle the view reports for the button.
    EXPECT_TRUE(CRect(shown[0].anchor) == CRect(m_view->GetCommandButtonRect(ID_INSTITUTION_NAME)));
    EXPECT_EQ(school->GetCurrentDepartment(), L"Science");
    EXPECT_EQ(view->refreshes, before);
}

TEST_F(VantorViewDepartmentsTest, EachAnswerShowsItsDepartmentAndTellsTheViewsEvenWhenItIsTheOneShown)
{
    SetDepartments({L"Science", L"Humanities"});
    // The cases run in order on one school, each starting from the department the last one left.
    // Answers count from kFirstDepartmentAnswer, so + 1 picks Humanities, index 1. With two
    // departments + 2 is past the end; like 2 and -1 it keeps Science and refreshes nothing. The
    // repeated Humanities case must refresh again.
    const struct {
        int answer;
        const wchar_t* shown;
        bool told;
    } cases[] = {{CVantorView::kFirstDepartmentAnswer + 1, L"Humanities", true},
                 {CVantorView::kFirstDepartmentAnswer + 1, L"Humanities", true},
                 {CVantorView::kFirstDepartmentAnswer, L"Science", true},
                 {CVantorView::kFirstDepartmentAnswer + 2, L"Science", false},
                 {2, L"Science", false},
                 {-1, L"Science", false},
                 {CVantorView::kAllDepartmentsAnswer, L"", true}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.answer);
        const int before = view->refreshes;
        m_view->ApplyDepartmentChoice(each.answer);
        EXPECT_EQ(school->GetCurrentDepartment(), each.shown);
        // Only whether a refresh happened is compared, not how many, so one answer may refresh
        // more than once.
        EXPECT_EQ(view->refreshes > before, each.told);
    }
}

TEST_F(VantorViewDepartmentsTest, TheDepartmentsTheFileWasMadeWithCountFirst)
{
    SetDepartments({L"Science", L"Humanities"});
    school->m_creatorDepartments.Add(CDataObjStr(L"North"));
    // The addresses are compared: the view hands out the school's own list, and a creator list
    // with a single name does not replace it.
    EXPECT_EQ(m_view->GetDepartmentChoices(), &school->m_departments) << "one is no choice";
    school->m_creatorDepartments.Add(CDataObjStr(L"South"));
    EXPECT_EQ(m_view->GetDepartmentChoices(), &school->m_creatorDepartments);
    // Index 1 is South in the creator list but Humanities in the other, so the result shows which
    // list the answer was looked up in.
    m_view->ApplyDepartmentChoice(CVantorView::kFirstDepartmentAnswer + 1);
    EXPECT_EQ(school->GetCurrentDepartment(), L"South");
    // The teardown resets only the current department, so the creator list is emptied here.
    school->m_creatorDepartments = CDataObjStrs();
}

}  // namespace
}  // namespace test
