/*
 * Checks how subjects compare with each other, when they take part in overlap checks and what a
 * change of their types records. Each test builds its subjects through the shared base of the
 * fixture and then sets types or switches on them. The outcome is read from comparison signs, from
 * the active state or from an undo journal.
 */
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjPropertyInfo.h"
#include "tests/model/TestSubjects.h"
#include "tests/model/TestTypeLists.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

namespace {

class SubjectOrder : public ::testing::Test, protected test::Subjects {};

// Not-for-scheduling types order last, then extracurricular ones; a subject without types of its own
// orders by its parents' types.
TEST_F(SubjectOrder, TypesOrderSubjectsBeforeTheirNamesAndChildrenTakeTheirParentsTypes)
{
    // Club ends up as the extracurricular type and Break as the one not for scheduling, so the
    // order is maths, chess, lunch. Names alone would give the reverse.
    const test::TestTypeLists typeLists(L"Club", L"Break");
    CObjSubject& lunch = Subject(L"A lunch");
    CObjSubject& chess = Subject(L"B chess");
    CObjSubject& maths = Subject(L"C maths");
    CObjSubject& soup = Subject(L"D soup", &lunch);
    lunch.SetTypes(L"Break");
    // Lab is in neither list; one listed type among several is enough to put chess behind maths.
    chess.SetTypes(L"Club, Lab");
    const struct {
        CObjSubject* first;
        CObjSubject* second;
        int sign;
    } orders[] = {
        {&maths, &lunch, -1}, {&chess, &lunch, -1}, {&maths, &chess, -1}, {&soup, &maths, 1},
        {&lunch, &soup, -1},  // the same types: by name
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(testing::Message() << static_cast<LPCTSTR>(order.first->m_strId) << " against "
                                        << static_cast<LPCTSTR>(order.second->m_strId));
        const int result = order.first->CompareTo(order.second);
        // Only the sign is compared, so CompareTo may return a number of any size; the reverse
        // call must give the opposite sign.
        EXPECT_EQ((result > 0) - (result < 0), order.sign);
        const int reverse = order.second->CompareTo(order.first);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -order.sign);
    }
    // By name, soup would follow chess, and with the inherited Break too, so a negative result can
    // only come from Lab.
    soup.SetTypes(L"Lab");
    EXPECT_LT(soup.CompareTo(&chess), 0) << "its own types decide";
}

TEST_F(SubjectOrder, SubjectsStayOutOfOverlapChecksAndTheirTypeRowsStayOffWithoutLists)
{
    CObjSubject& subject = Subject(L"S");
    EXPECT_FALSE(subject.IsActive());
    m_subjects.m_infos.Find(kPropCheckConflicts)->m_bEnabled = true;
    m_subjects.UpdateOverlapMode();
    EXPECT_FALSE(subject.IsActive()) << "its own switch starts off";
    subject.m_checkConflicts = 1;
    EXPECT_TRUE(subject.IsActive());
    for (const int propId : {kPropSubjectTypes, kPropSubjectLevels})
        EXPECT_FALSE(m_subjects.m_infos.Find(propId)->m_bEnabled) << propId;
}

TEST_F(SubjectOrder, TheSameTypesAgainRecordNothing)
{
    CObjSubject& subject = Subject(L"S");
    subject.SetTypes(L"Lab, Talk");
    // Created after the first SetTypes, so the journal holds only what the later property changes
    // record.
    test::TestUndoJournal journal;
    subject.SetPropertyValue(CObjProperty(kPropSubjectTypes, CObjPropertyValue(CString(L"Lab, Talk"))));
    EXPECT_TRUE(journal.m_records.empty());
    subject.SetPropertyValue(CObjProperty(kPropSubjectTypes, CObjPropertyValue(CString(L"Lab"))));
    ASSERT_EQ(journal.m_records.size(), 1u);
    EXPECT_EQ(journal.m_records[0].propId, kPropSubjectTypes);
    EXPECT_EQ(subject.m_types.Format(g_DefaultTextFormat), L"Lab");
}

}  // namespace
