/*
 * Checks how a student picks the subjects of given terms, sorts by the enrolment column, and
 * decides what it belongs to. The enrolment order takes its counts from a view found through a
 * global lookup, so a small test view is registered there and fed with counts. The fixture
 * supplies the subjects, the terms and one student. The table tests reuse that student from case
 * to case, so each case sets again whatever its result depends on.
 */
#include "foundation/data/DataObjStr.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjStudent.h"
#include "model/collections/ObjsStudents.h"
#include "model/seams/ObjQuantityView.h"
#include "tests/model/TestInstitution.h"
#include "tests/model/TestPersons.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>

namespace {

using test::List;
using test::Names;

// A view whose enrolment column gives each student its done and wanted counts, packed as the view
// packs them: the done count in the low half.
class EnrolmentView final : public CObjQuantityView {
public:
    // The lookup is a function without captures, so it can reach this object only through the
    // static pointer, which is set first. Just one such view may exist at a time.
    EnrolmentView()
    {
        s_current = this;
        SetQuantityViewLookup([]() -> CObjQuantityView* { return s_current; });
    }
    // Undone in reverse: the lookup goes first, so it is never installed while the pointer is
    // null.
    ~EnrolmentView()
    {
        SetQuantityViewLookup(nullptr);
        s_current = nullptr;
    }
    // A copy would clear the registration of the first view when it was destroyed.
    EnrolmentView(const EnrolmentView&) = delete;
    EnrolmentView& operator=(const EnrolmentView&) = delete;

    CDataObjStr FormatObjectQuantities(CObj& obj, int propId, bool, int, int) override
    {
        CDataObjStr text;
        if (propId == kPropStudentEnrolled) {
            // A student without an entry gets one here with the counts 0 and 0.
            const auto [done, wanted] = m_counts[&obj];
            text.m_strText.Format(L"%d/%d", done, wanted);
            // For 1 done of 3 wanted this gives 3 * 65536 + 1 = 196609. The done count must stay
            // below 65536, or it would run into the wanted half.
            text.m_number = static_cast<int>(static_cast<unsigned>(wanted) << 16 | static_cast<unsigned>(done));
        }
        return text;
    }
    bool DrawObjectQuantities(CObj&, int, const CString&, CGrfxDC*, const RECT&, int) override { return false; }

    std::map<const CObj*, std::pair<int, int>> m_counts;

private:
    static inline EnrolmentView* s_current = nullptr;
};

class Students : public testing::Test {
protected:
    CObjStudent& AddStudent(const wchar_t* id) { return test::AddPerson<CObjStudent>(students, id); }

    // The members below are initialized in the order written, and each uses earlier ones, so the
    // school has to stay first and the student, who needs the collection, last.
    test::TestInstitution school;
    CObjsStudents& students = school.AddCollection(std::make_unique<CObjsStudents>(&school));
    CObj& math = school.Add(kKindSubject, L"M", L"Math");
    CObj& physics = school.Add(kKindSubject, L"P", L"Physics");
    CObj& art = school.Add(kKindSubject, L"A", L"Art");
    CObj& term1 = school.Add(kKindTerm, L"Y1", L"Y1");
    CObj& term2 = school.Add(kKindTerm, L"Y2", L"Y2");
    CObj& term3 = school.Add(kKindTerm, L"Y3", L"Y3");
    CObjStudent& anna = AddStudent(L"S1");
};

TEST_F(Students, TermSubjectsFollowTheCollectionsSwitch)
{
    CDataObjsMapObjs perTerm;
    *perTerm.GetOrCreate(term1.m_selfRef) = List({&physics});
    // Creates an entry for the second term and leaves its list empty. The third term gets no
    // entry, so the cases can tell the two situations apart.
    perTerm.GetOrCreate(term2.m_selfRef);
    anna.SetSubjectsPerTerm(perTerm, true);
    struct Case {
        const char* name;
        bool perTerm;
        bool general;  // the student has general subjects
        CDataObjs terms;
        const wchar_t* subjects;
    };
    // With the switch on, the subjects of the terms come first and the general ones follow, so the
    // first term gives Physics and then Math. For two terms the lists are joined, and Math still
    // appears once.
    const Case cases[] = {
        {"switch off, per-term subjects ignored", false, true, List({&term1}), L"Math"},
        {"no term: the list as it came", true, true, CDataObjs(), L"Art"},
        {"one term with its own and general subjects", true, true, List({&term1}), L"PhysicsMath"},
        {"one term with its own only", true, false, List({&term1}), L"Physics"},
        {"one term with an empty list", true, true, List({&term2}), L"Math"},
        {"one term without an entry", true, true, List({&term3}), L"Math"},
        {"two terms", true, true, List({&term2, &term1}), L"PhysicsMath"},
        {"two terms without general subjects", true, false, List({&term1, &term2}), L"Physics"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        students.SetPropertyValue(CObjProperty(kPropSubjectsPerTerm, CObjPropertyValue(c.perTerm)));
        anna.SetSubjects(c.general ? List({&math}) : CDataObjs(), true);
        // Art belongs to no list of the student. If it is still there afterwards, the call left
        // the list alone, as with no term; otherwise the list was replaced.
        CDataObjs out = List({&art});
        anna.GetTermSubjects(c.terms, out);
        EXPECT_EQ(Names(out), c.subjects);
    }
}

// Students with something wanted go first, those short of it before those that have it all.
TEST_F(Students, EnrolledOrdersByTheViewsCounts)
{
    // Has to live as long as the comparisons, which ask it for the counts.
    EnrolmentView view;
    CObjStudent& ben = AddStudent(L"S2");
    struct Case {
        std::pair<int, int> a;  // done, wanted
        std::pair<int, int> b;
        int sign;
    };
    // A sign of -1 puts the first student ahead. Among students of the same group the smaller
    // wanted count leads: 1/2 before 1/3, and 0/3 before 2/4. The number still missing does not
    // decide, since 0/3 lacks three and 2/4 only two.
    const Case cases[] = {
        {{1, 2}, {0, 0}, -1}, {{0, 0}, {0, 3}, 1}, {{2, 2}, {3, 3}, -1}, {{2, 2}, {2, 2}, 0},
        {{2, 2}, {1, 3}, 1},  {{1, 3}, {2, 2}, -1}, {{1, 3}, {1, 2}, 1}, {{0, 3}, {2, 4}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.a.first << "/" << c.a.second << " " << c.b.first << "/" << c.b.second);
        view.m_counts[&anna] = c.a;
        view.m_counts[&ben] = c.b;
        const int compared = anna.CompareOrder(&ben, kPropStudentEnrolled, true, kPropName, false);
        EXPECT_EQ((compared > 0) - (compared < 0), c.sign);
    }
}

TEST_F(Students, OnlyTheirGroupsAndSubjectsTheyBelongTo)
{
    anna.SetSubjects(List({&math}), true);
    EXPECT_TRUE(anna.BelongsTo(math.m_selfRef));
    EXPECT_FALSE(anna.BelongsTo(art.m_selfRef));
    // A term is neither a group nor a subject of the student, so the answer is no.
    EXPECT_FALSE(anna.BelongsTo(term1.m_selfRef));
    anna.SetGroups(List({&math}), true);
    EXPECT_TRUE(anna.m_groups.IsEmpty()) << "a reference of another kind is refused";
}

}  // namespace
