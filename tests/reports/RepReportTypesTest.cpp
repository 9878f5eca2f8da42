/*
 * Checks the list of report types, their names, and the tree and texts that the user data builds
 * from them for choosing a report. The type number links the parts: it is the entry in the list,
 * the data of a tree item, the key for a tool tip and the result of a search by name. The tree
 * tests run with user data that has no document.
 */
#include "reports/RepReportTypes.h"

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTreeNode.h"
#include "reports/RepUserData.h"

#include "platform/mfc/WinApp.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/KindNames.h"

#include <gtest/gtest.h>

#include <vector>

namespace test {
namespace {

class RepReportTypesTest : public testing::Test {
protected:
    CWinApp m_app{L"RepReportTypesTest"};
    EnglishVocabulary m_english{m_app};
};

TEST_F(RepReportTypesTest, NineTypesInTheirOrderWithoutTheSecondActivitiesMode)
{
    std::vector<int> types;
    // The numbers are compared unsorted, so a missing, doubled or moved type fails the test.
    for (const CReportType& type : GetReportTypes())
        types.push_back(type.reportType);
    EXPECT_EQ(types, (std::vector<int>{4, 3, 12, 2, 1, 11, 13, 15, 14}));
}

TEST_F(RepReportTypesTest, NamesAndLookUps)
{
    // The name of type 4 depends on the second argument: a kind gives that kind's plural, and -1
    // gives the general word.
    EXPECT_EQ(GetReportName(4, 0), GetKindPluralName(0));
    EXPECT_EQ(GetReportName(4, -1), CString(L"Resources"));
    EXPECT_EQ(GetReportName(1, 0), CString(L"Conflicts"));
    EXPECT_EQ(GetReportName(10, 0), CString());
    // The search ignores case but needs the whole name, so the singular below finds nothing.
    for (const wchar_t* text : {L"conflicts", L"CONFLICTS", L"Conflicts"})
        EXPECT_EQ(FindReportType(text), 1) << text;
    EXPECT_EQ(FindReportType(L"Conflict"), -1);
}

TEST_F(RepReportTypesTest, TheTypesTreeOffersEachTypeInBoldWithItsIconAndToolTip)
{
    CRepUserData data(nullptr);
    CDataTree& tree = data.GetReportTypesTree();
    ASSERT_EQ(tree.GetColumnCount(), 1);
    EXPECT_EQ(tree.GetColumn(0)->title.GetText(), CString(L"Reports"));
    std::vector<int> types;
    std::vector<CString> names;
    // Only the direct children of the root are walked, which is where the types stand.
    for (CDataTreeNode* node = tree.GetRoot()->GetFirstChild(); node != nullptr; node = node->GetNext()) {
        const CDataTreeItem& item = node->GetItem();
        types.push_back(static_cast<int>(item.GetData()));
        names.push_back(item.GetText());
        EXPECT_TRUE(item.IsCellBold(0)) << item.GetData();
        EXPECT_EQ(item.GetStyle(), 1024U);
    }
    EXPECT_EQ(types, (std::vector<int>{4, 3, 12, 2, 1, 11, 13, 15, 14}));
    EXPECT_EQ(names.front(), CString(L"Resources"));
    EXPECT_EQ(names[4], CString(L"Conflicts"));

    // The type is passed as the third argument. The first ten characters are the nine letters of
    // the name and the carriage return that ends its line.
    const CString tip = data.GetToolTip(nullptr, nullptr, 1, nullptr, 0);
    EXPECT_EQ(tip.Left(10), CString(L"Conflicts\r"));
    EXPECT_NE(tip.Find(L"existing conflicts"), -1);
    // Numbers that are not offered as types give an empty tip.
    for (DWORD none : {5U, 10U, 99U})
        EXPECT_EQ(data.GetToolTip(nullptr, nullptr, none, nullptr, 0), CString()) << none;
}

TEST_F(RepReportTypesTest, TheChoicesTextNamesTheFirstTypeChosen)
{
    CRepUserData data(nullptr);
    CDataTree& tree = data.GetReportTypesTree();
    CCtrlTreeChoices choices;
    CString text;
    ASSERT_TRUE(data.GetChoicesText(nullptr, &tree, choices, 0, text));
    EXPECT_EQ(text, CString(L"Please choose"));
    // Type 11 is added before type 1, although 1 stands before 11 in the tree. The text "Changes"
    // shows that the order of choosing decides, not the order of the tree.
    choices.Add(CCtrlTreeChoice(tree.FindItemByData(11, nullptr, false), 1));
    choices.Add(CCtrlTreeChoice(tree.FindItemByData(1, nullptr, false), 1));
    ASSERT_TRUE(data.GetChoicesText(nullptr, &tree, choices, 0, text));
    EXPECT_EQ(text, CString(L"Changes"));
    // The user data answers only for its own tree; for another one it returns false, even with
    // choices at hand.
    CDataTree other(nullptr, 1);
    EXPECT_FALSE(data.GetChoicesText(nullptr, &other, choices, 0, text));
}

}  // namespace
}  // namespace test
