#include "controls/tree/CtrlTreeControls.h"

#include "controls/tree/CtrlTreeDrop.h"
#include "foundation/text/DataPhraseServices.h"
#include "foundation/data/ObjKinds.h"
#include "foundation/data/ObjPropertyIds.h"
#include "graphics/GrfxImageLists.h"
#include "model/ObjProperty.h"
#include "model/ObjPropertyInfos.h"
#include "model/Objs.h"
#include "model/collections/ObjsStudents.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "tests/controls/drop/TestDropWindows.h"
#include "tests/model/TestPeriods.h"
#include "tests/model/TestTrees.h"
#include "tests/model/institution/TestArrangementCases.h"
#include "tests/model/institution/TestSchoolThread.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int kArrangement = 33731;

// The real controls installed, a drop field whose page is a tree, and a plain tree, over a model of
// three rows.
class TreeControlsTest : public test::DropTest {
protected:
    void SetUp() override
    {
        DropTest::SetUp();
        MakeDrop();
        ASSERT_TRUE(m_drop->CreateWithTree(kFieldRect.left, kFieldRect.top, kFieldRect.right, 500, &m_owner, 300));
        page = dynamic_cast<CCtrlTreeDrop*>(m_drop->GetDropTree());
        ASSERT_TRUE(m_tree.Create(WS_CHILD | WS_VISIBLE, CRect(0, 100, 300, 300), &m_owner, 200));
        m_model.AddColumn(0, CDataStringID(L"Name"), 0, -1, 1);
        for (const wchar_t* name : {L"Alpha", L"Bravo", L"Charlie"}) {
            CDataTreeNode* const row = m_model.InsertItem(CDataStringID(name), TVI_ROOT, TVI_LAST, nullptr, false);
            row->GetItem().SetStyle(CCtrlTree::kRadioKind);
            rows.push_back(row);
        }
    }
    void TearDown() override
    {
        m_tree.DestroyWindow();
        DropTest::TearDown();
        DeleteAllImageLists();
    }
    static CCtrlTreeChoices Of(std::initializer_list<CDataTreeNode*> items)
    {
        CCtrlTreeChoices choices;
        for (CDataTreeNode* item : items)
            choices.Add(CCtrlTreeChoice(item, 1));
        return choices;
    }
    static std::vector<HTREEITEM> Checked(const CCtrlTree& tree)
    {
        std::vector<HTREEITEM> checked;
        for (int i = 0; i < tree.GetChoices().GetCount(); ++i)
            checked.push_back(tree.GetChoices().GetAt(i).item);
        return checked;
    }

    // The model the page shows; null for its own.
    CDataTree* Shown() const { return page->GetDataTree() == page->GetOwnDataTree() ? nullptr : page->GetDataTree(); }

    CCtrlTreeControls m_controls;
    CDataTree m_model{nullptr, 1};
    CCtrlTree m_tree;
    CCtrlTreeDrop* page = nullptr;
    std::vector<CDataTreeNode*> rows;
};

TEST_F(TreeControlsTest, InstalledForItsLifeItFindsTheControlsOfAModel)
{
    EXPECT_EQ(GetTreeControls(), &m_controls);

    m_controls.SetDataTree(m_tree, &m_model);
    ASSERT_EQ(m_model.GetControls().GetCount(), 1);
    EXPECT_EQ(m_controls.GetCtrlWnd(*m_model.GetControls().GetAt(0)), &m_tree);
    EXPECT_EQ(m_controls.GetDataTree(m_tree), &m_model);
    m_controls.SetDataTree(m_tree, nullptr);
    EXPECT_EQ(m_tree.GetDataTree(), m_tree.GetOwnDataTree());
    EXPECT_EQ(m_controls.GetDataTree(m_tree), nullptr) << "its own tree";
}

TEST_F(TreeControlsTest, ChoicesAndTheOneCheckedEntryReachTheControl)
{
    m_controls.SetDataTree(m_tree, &m_model);
    m_controls.SetChoices(m_tree, Of({rows[0], rows[2]}));
    EXPECT_EQ(Checked(m_tree), (std::vector<HTREEITEM>{rows[0], rows[2]}));
    m_controls.CheckEntry(m_tree, *rows[1]);
    EXPECT_EQ(Checked(m_tree), std::vector<HTREEITEM>{rows[1]});
}

TEST_F(TreeControlsTest, TheDropDownShowsTheModelWithItsChoicesAndItsFieldWritesItsTextAgain)
{
    m_controls.AttachTree(*m_drop, m_model, Of({rows[1]}));
    EXPECT_EQ(page->GetDataTree(), &m_model);
    EXPECT_EQ(Checked(*page), std::vector<HTREEITEM>{rows[1]});

    rows[1]->GetItem().SetCellText(0, L"Bravissimo");
    m_controls.RefreshDropField(*page);
    CString text;
    m_drop->GetField().GetWindowText(text);
    EXPECT_EQ(text, L"Bravissimo");
    m_controls.RefreshDropField(m_tree);  // a tree outside a drop has no field
}

TEST_F(TreeControlsTest, AnArrangementsTabIsHiddenAndOfferedAgain)
{
    m_drop->AddCtrl(new CCtrlTreeDrop(301));
    m_drop->SetTabsVisible(true);
    CCtrlTabs& tabs = m_drop->GetTabs();
    tabs.AddTab(CDataStringID(L"Tree"), CGrfxImage(), nullptr, nullptr, nullptr, CDataStringID());
    tabs.AddTab(CDataStringID(L"Arranged"), CGrfxImage(), nullptr, nullptr,
        reinterpret_cast<void*>(INT_PTR{kArrangement}), CDataStringID());
    m_controls.SetChoiceHidden(*page, kArrangement, true);
    EXPECT_FALSE(tabs.IsTabVisible(1));
    EXPECT_TRUE(tabs.IsTabVisible(0));
    m_controls.SetChoiceHidden(*page, kArrangement, false);
    EXPECT_TRUE(tabs.IsTabVisible(1));
}

// The institution's collections with the real controls installed: what their trees ask of the
// controls reaches the drop field's tree page and its tabs.
class TreeControlsSchoolTest : public TreeControlsTest, public test::SchoolThread {
protected:
    void TearDown() override
    {
        // The controls let go of the institution's trees before they go.
        m_controls.SetDataTree(*page, nullptr);
        m_controls.SetDataTree(m_tree, nullptr);
        TreeControlsTest::TearDown();
    }
    // The checked entries' texts, each with its value after a colon, as the fake writes them down.
    static std::vector<std::wstring> CheckedTexts(const CCtrlTree& tree)
    {
        std::vector<std::wstring> texts;
        for (int i = 0; i < tree.GetChoices().GetCount(); ++i) {
            const CCtrlTreeChoice& choice = tree.GetChoices().GetAt(i);
            texts.push_back(std::wstring(static_cast<LPCTSTR>(CCtrlTree::GetItemPtr(choice.item)->GetText())) + L":"
                            + std::to_wstring(choice.value));
        }
        return texts;
    }
};

// The cases of the collections' own test over a fake, again over the real page.
TEST_F(TreeControlsSchoolTest, ThePageShowsTheArrangementItsCollectionSwitchesTo)
{
    auto& students = static_cast<CObjsStudents&>(*school.GetObjs(kKindStudent));
    for (const test::ArrangementCase& c : test::kArrangementCases) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.page << " " << c.choice << " " << c.perTerm);
        CObjs& objs = *school.GetObjs(c.kind);
        students.m_subjectsPerTerm = c.perTerm;
        objs.OnDropStateChange(page, c.page, c.choice);
        CDataTree* const expected = c.shownTree < 0 ? nullptr : objs.m_trees.GetAt(c.shownTree);
        EXPECT_EQ(Shown(), expected);
        EXPECT_EQ(m_controls.GetDataTree(*page), expected);
    }
    CDataTree* const before = page->GetDataTree();
    school.GetObjs(kKindRoom)->OnDropStateChange(page, 2, 0);
    EXPECT_EQ(page->GetDataTree(), before) << "a page the rooms do not offer";
}

// The arrangements a drop-down offers, as the collections decide, are the tabs its field shows.
TEST_F(TreeControlsSchoolTest, TheFieldsTabsOfferTheArrangementsOfUsedHoldersWithEnabledLists)
{
    m_drop->SetTabsVisible(true);
    CCtrlTabs& tabs = m_drop->GetTabs();
    const int arrangements[] = {33721, 33722, 33731};
    for (const int arrangement : arrangements)
        tabs.AddTab(CDataStringID(L"Arranged"), CGrfxImage(), nullptr, nullptr,
            reinterpret_cast<void*>(INT_PTR{arrangement}), CDataStringID());
    for (const test::ArrangementOfferCase& c : test::ArrangementOfferCases()) {
        SCOPED_TRACE(testing::Message() << c.kind << " " << c.listRow << " " << c.switchText << " " << c.rowEnabled);
        CObjs& objs = *school.GetObjs(c.kind);
        for (const int row : {kPropTeacherGroups, kPropTeacherSubjects, kPropStudentGroups, kPropStudentSubjects}) {
            if (CObjPropertyInfo* info = objs.m_infos.Find(row))
                info->m_bEnabled = row == c.listRow && c.rowEnabled;
        }
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(c.kindSwitch), CObjPropertyValue(c.switchText)));
        for (int i = 0; i < 3; ++i)
            tabs.HideTabByData(reinterpret_cast<void*>(INT_PTR{arrangements[i]}), false);
        objs.OnDropSelect(page, m_drop.get());
        for (int i = 0; i < 3; ++i) {
            const auto named = c.hidden.find(arrangements[i]);
            EXPECT_EQ(tabs.IsTabVisible(i), named == c.hidden.end() || !named->second) << arrangements[i];
        }
    }
}

// The institution's type: checked in a tree that shows its settings, followed when it changes, and
// offered with the current one checked by the drop-down that edits the type row.
TEST_F(TreeControlsSchoolTest, TheTypeIsCheckedInTheSettingsTreeAndOfferedByTheDropDownThatEditsIt)
{
    const test::TestTreeDocument document;
    const auto orientation = [](const wchar_t* id) { return g_programLanguage.GetOrientations().Find(id); };
    school.m_type = orientation(L"university");
    school.FillPropertyTrees();
    CObjSchoolTrees& trees = school.GetTrees();
    CDataTreeNode* const typeRow = trees.m_settings.FindItemByData(kPropSchoolType, nullptr, false);
    ASSERT_NE(typeRow, nullptr);

    m_controls.SetDataTree(m_tree, &trees.m_settings);
    EXPECT_EQ(CheckedTexts(m_tree), (std::vector<std::wstring>{L"University:1"}));
    school.SetPropertyValue(CObjProperty(kPropSchoolType, CObjPropertyValue(orientation(L"college"))));
    EXPECT_EQ(CheckedTexts(m_tree), (std::vector<std::wstring>{L"College:1"}));

    trees.OnBeginEdit(&m_tree, typeRow, m_drop.get());
    EXPECT_EQ(page->GetDataTree(), &trees.m_types);
    EXPECT_EQ(CheckedTexts(*page), (std::vector<std::wstring>{L"College:1"}));
}

// A tree that shows the vocabulary's rows checks the switches that are on, each with its value; the
// drop-down of the departments row offers the suggestions with the institution's departments checked.
TEST_F(TreeControlsSchoolTest, TheVocabularysSwitchesAndTheDepartmentsAreCheckedInTheRealControls)
{
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    school.FillPropertyTrees();
    CObjSchoolTrees& trees = school.GetTrees();
    const auto setPhrase = [&](UINT phrase, const wchar_t* text) {
        school.m_vocabulary.SetPropertyValue(
            CObjProperty(CLangVocabulary::PropertyOfPhrase(phrase), CObjPropertyValue(text)));
    };
    const auto holds = [](const std::vector<std::wstring>& texts, const wchar_t* text) {
        return std::ranges::find(texts, text) != texts.end();
    };
    setPhrase(2576, L"Subject");
    setPhrase(2575, L"Group");
    setPhrase(3855, L"0");
    setPhrase(5758, L"Unavailable");
    m_controls.SetDataTree(m_tree, &trees.m_vocabulary);
    const std::vector<std::wstring> switches = CheckedTexts(m_tree);
    EXPECT_TRUE(holds(switches, L"Subject:1"));
    EXPECT_FALSE(holds(switches, L"Group:1"));
    EXPECT_TRUE(holds(switches, L"Unavailable:2")) << "a school cannot ignore the unavailable conflict";

    setPhrase(6255, L"Lower; Upper; Adult");
    const std::vector<UINT> changed = {6255};
    school.OnVocabularyChanged(&changed);
    school.m_departments = CDataObjStrs(L"Upper, Adult");
    m_controls.SetDataTree(m_tree, &trees.m_settings);
    trees.OnBeginEdit(&m_tree, trees.m_settings.FindItemByData(kPropDepartments, nullptr, false), m_drop.get());
    EXPECT_EQ(page->GetDataTree(), &trees.m_departmentSuggestions);
    EXPECT_EQ(CheckedTexts(*page), (std::vector<std::wstring>{L"Upper:1", L"Adult:1"}));
    SetDataPhraseServices({});
}

// The periods' drop-down over the real page: the hierarchy or the time range by its state, and the
// closed field written again after an edit of the time range only.
class TreeControlsPeriodsTest : public TreeControlsTest, protected test::Periods {
protected:
    void TearDown() override
    {
        m_controls.SetDataTree(*page, nullptr);
        TreeControlsTest::TearDown();
    }
    CString FieldText() const
    {
        CString text;
        m_drop->GetField().GetWindowText(text);
        return text;
    }
};

TEST_F(TreeControlsPeriodsTest, ThePageShowsTheHierarchyOrTheTimeRangeWhoseEditsItsFieldWritesAgain)
{
    // A state of neither leaves the page as it was.
    const struct {
        int state;
        const CDataTree* shown;
    } cases[] = {{0, &m_periods.m_tree}, {1, &m_periods.m_timeRangeTree}, {2, &m_periods.m_timeRangeTree}};
    for (const auto& c : cases) {
        m_periods.OnDropStateChange(page, c.state, 0);
        EXPECT_EQ(Shown(), c.shown) << c.state;
    }

    for (const int state : {0, 1})
        m_periods.OnDropStateChange(page, state, 0);
    m_drop->GetField().SetWindowText(L"stale");
    m_periods.OnItemEdited(page, nullptr, 1);
    EXPECT_NE(FieldText(), L"stale") << "an edit of the time range";
    m_periods.OnDropStateChange(page, 0, 0);
    m_drop->GetField().SetWindowText(L"stale");
    m_periods.OnItemEdited(page, nullptr, 1);
    EXPECT_EQ(FieldText(), L"stale") << "an edit of the hierarchy";
}

}  // namespace
