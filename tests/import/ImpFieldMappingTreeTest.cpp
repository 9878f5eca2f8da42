/*
 * Builds the tree of import targets for a sample school and checks which rows it holds, how they
 * nest and how a path in words finds one. A row carries a 32-bit code with its kind in the low
 * word and its property in the high word, and most lookups here go by that code. Build has to run
 * before Find or PathCode, since they share m_tree, which starts out empty.
 */
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "import/ImpFieldMappingTree.h"
#include "import/ImpMappingKinds.h"
#include "model/Objs.h"
#include "tests/import/ImpSchoolTest.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Code(0, 247) is 0 + 247 * 65536 = 16187392. The casts come first because a high word of 32768 or
// more would overflow a signed int.
constexpr DWORD Code(int kind, int propId)
{
    return static_cast<DWORD>(kind) + static_cast<DWORD>(propId) * 65536;
}

class ImpFieldMappingTreeTest : public ImpSchoolTest {
protected:
    CDataTree& Build()
    {
        BuildFieldMappingTree(m_tree);
        return m_tree;
    }
    CDataTreeNode* Find(DWORD code) { return m_tree.FindItemByData(code, nullptr, true); }
    // The code of the row the path names, or -1 for none.
    long long PathCode(const wchar_t* path, bool allowNew = false, CString* newName = nullptr)
    {
        const CDataTreeNode* node = FindMappingItemByPath(m_tree, path, allowNew, newName, true);
        // The wider type keeps -1 apart from every DWORD code, and a code with a large high word
        // stays positive.
        return node != nullptr ? static_cast<long long>(node->GetItem().GetData()) : -1;
    }

    CDataTree m_tree{nullptr, 0};
};

TEST_F(ImpFieldMappingTreeTest, TopLevelRowsStandInTheCataloguesOrder)
{
    Build();
    std::vector<CString> expected;
    // The five kinds skipped here have their rows after the two cell rows, so the expected list
    // needs two passes. A kind for which the school has no object list gets no row in either.
    for (const int kind : GetMappingKindOrder()) {
        if (kind != kKindTerm && kind != kKindDay && kind != kKindPeriod && kind != kKindHoliday &&
            kind != kKindInstitution && m_school.GetObjs(kind) != nullptr)
            expected.push_back(GetKindName(kind));
    }
    expected.insert(expected.end(), {L"Cell", L"Blocked Cell"});
    for (const int kind : {kKindTerm, kKindDay, kKindPeriod, kKindHoliday, kKindInstitution}) {
        if (m_school.GetObjs(kind) != nullptr && !GetKindName(kind).IsEmpty())
            expected.push_back(GetKindName(kind));
    }
    expected.push_back(L"Options");
    std::vector<CString> texts;
    for (const CDataTreeNode* node = m_tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext())
        texts.push_back(node->GetItem().GetText());
    EXPECT_EQ(texts, expected);
    const CDataTreeNode* options = m_tree.GetRoot()->GetLastChild();
    EXPECT_EQ(options->GetItem().GetData(), 64013u);
    EXPECT_TRUE(options->IsExpanded());
    EXPECT_EQ(options->GetItem().GetStyle(), 0u);
    // Option rows use the same layout as the others: 64013 stands in the low word as their kind,
    // and the option's own number in the high word.
    EXPECT_EQ(options->GetFirstChild()->GetItem().GetData(), 64013u + 64016u * 65536);
    EXPECT_EQ(options->GetFirstChild()->GetItem().GetStyle(), 0x8002u);
    EXPECT_TRUE(m_tree.GetKeepIndependentChecks());
}

TEST_F(ImpFieldMappingTreeTest, ParentsRowsStandBesideAndBelowTheProperty)
{
    Build();
    for (const int kind : {kKindGroup, kKindRoom, kKindSubject}) {
        const CDataTreeNode* parents = Find(Code(kind, kPropParents));
        ASSERT_NE(parents, nullptr) << kind;
        const CDataTreeNode* second = Find(Code(kind, 43));
        ASSERT_NE(second, nullptr) << kind;
        // Row 43 must be the very next sibling of the parents row, with 44 below the first and 45
        // below the second. Swapping 44 and 45 would keep all four rows but fail here.
        EXPECT_EQ(parents->GetNext(), second);
        EXPECT_EQ(second->GetItem().GetText(), parents->GetItem().GetText() + L" (2)");
        EXPECT_EQ(Find(Code(kind, 44))->GetParent(), parents);
        EXPECT_EQ(Find(Code(kind, 45))->GetParent(), second);
    }
    EXPECT_EQ(Find(Code(kKindTeacher, 43)), nullptr);
}

TEST_F(ImpFieldMappingTreeTest, NamePartsOnlyUnderTeachersAndStudents)
{
    Build();
    for (const int kind : {kKindTeacher, kKindGroup, kKindRoom, kKindEquipment, kKindStudent, kKindSubject}) {
        const bool human = kind == kKindTeacher || kind == kKindStudent;
        const CDataTreeNode* first = Find(Code(kind, 247));
        // Checks both directions: the row must exist for the two human kinds and must be missing
        // for the other four.
        EXPECT_EQ(first != nullptr, human) << kind;
        if (first != nullptr) {
            EXPECT_EQ(first->GetParent(), Find(Code(kind, kPropName)));
        }
    }
}

TEST_F(ImpFieldMappingTreeTest, StudentsTermRowFollowsTheTermFlag)
{
    for (const bool perTerm : {false, true}) {
        *static_cast<bool*>(m_school.GetObjs(kKindStudent)->GetMemberPtr(kPropSubjectsPerTerm)) = perTerm;
        // The flag is set before the tree is built, and the tree is emptied on each pass, so row
        // 68 can't be left over from an earlier build.
        m_tree.ClearAll(false);
        Build();
        CDataTreeNode* subjects = Find(Code(kKindStudent, kPropStudentSubjects));
        ASSERT_NE(subjects, nullptr);
        EXPECT_EQ(m_tree.FindItemByData(Code(kKindStudent, 68), subjects, false) != nullptr, perTerm);
    }
}

TEST_F(ImpFieldMappingTreeTest, HiddenRowsAreStillFound)
{
    Build();
    const CDataTreeNode* deleted = Find(Code(kKindTeacher, kPropDeleted));
    ASSERT_NE(deleted, nullptr);
    // A hidden row keeps its place in the tree, so a lookup by code has to return it; visibility
    // is a separate state of the node.
    EXPECT_FALSE(deleted->IsVisible());
    EXPECT_TRUE(Find(Code(kKindTeacher, kPropName))->IsVisible());
}

TEST_F(ImpFieldMappingTreeTest, PathsNameRows)
{
    Build();
    // The sample vocabulary calls teachers supervisors and rooms locations.
    EXPECT_EQ(PathCode(L"Location:Name:First Name"), -1);
    // Spaces around the parts and the case of the letters don't matter. The two lines after this
    // show that a plural kind name is accepted as well.
    EXPECT_EQ(PathCode(L" Supervisor : Name : first name"), Code(kKindTeacher, 247));
    EXPECT_EQ(PathCode(L"Cell:Supervisors"), Code(kKindCell, 94));
    EXPECT_EQ(PathCode(L"Supervisors:Name"), Code(kKindTeacher, kPropName));
    // Allowing new properties does not help when the kind itself is unknown.
    EXPECT_EQ(PathCode(L"Nothing:Name", true), -1);
    CString newName;
    EXPECT_EQ(PathCode(L"Supervisor:Badge", false, &newName), -1);
    EXPECT_EQ(newName, CString());
    // An unknown property under a known kind falls to row 298 of that kind, and its name comes
    // back through newName. Without allowNew the same path gives -1 and leaves newName empty.
    EXPECT_EQ(PathCode(L"Supervisor:Badge", true, &newName), Code(kKindTeacher, 298));
    EXPECT_EQ(newName, CString(L"Badge"));
}

TEST_F(ImpFieldMappingTreeTest, CellsCarryTheirFieldsAndFormats)
{
    Build();
    const CDataTreeNode* date = Find(Code(kKindCell, 228));
    ASSERT_NE(date, nullptr);
    std::vector<CString> formats;
    for (const CDataTreeNode* node = date->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        formats.push_back(node->GetItem().GetText());
        EXPECT_EQ(node->GetItem().GetStyle(), 1024u);
    }
    EXPECT_EQ(formats, (std::vector<CString>{L"Day Month Year", L"Month Day Year", L"Year Month Day", L"Year Day Month"}));
    // A format's code names the format but not the field it belongs to, so the code alone does not
    // tell under which field the row stands.
    EXPECT_EQ(date->GetFirstChild()->GetItem().GetData(), 64013u + 64024u * 65536);
    EXPECT_EQ(date->GetFirstChild()->GetItem().GetCellText(1), CString(L"Day Month Year"));
    const CDataTreeNode* color = Find(Code(kKindBlockedCell, kPropCellBlockColor));
    ASSERT_NE(color, nullptr);
    EXPECT_EQ(color->GetLastChild()->GetItem().GetData(), 64013u + 64029u * 65536);
    EXPECT_EQ(Find(Code(kKindBlockedCell, 94)), nullptr);
    // Cells have one property for each of these kinds, numbered from 94: kind 1, for example,
    // gives 94 + 1 = 95. This relies on the kinds being consecutive numbers.
    for (int kind = kKindTeacher; kind <= kKindSubject; ++kind)
        EXPECT_EQ(Find(Code(kKindCell, 94 + kind))->GetItem().GetText(), GetKindName(kind));
}

}  // namespace
