/*
 * Checks how a school's type and the UI language shape what it shows. The type decides how empty
 * switches are answered and is offered as choices in the settings tree, while a phrase falls back
 * to the language's word once its own text is emptied. The tree test follows one row from filling,
 * through attaching a control and changing the type, to a document that forbids the choice. Test
 * doubles record what the controls are told.
 */
#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/ObjProperty.h"
#include "model/institution/LangVocabulary.h"
#include "model/institution/ObjSchool.h"
#include "model/institution/ObjSchoolTrees.h"
#include "platform/mfc/WinApp.h"
#include "tests/model/TestTrees.h"
#include "tests/model/institution/TestSchool.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class SchoolLanguage : public test::EnglishSchoolTest {
protected:
    void SetProperty(int propId, int value) { school.SetPropertyValue(CObjProperty(propId, CObjPropertyValue(value))); }
    // Looks the type up by its id, so the tests do not depend on its position in the list. A
    // missing id fails the test without stopping it, and -1 is still returned.
    static int Orientation(const wchar_t* id)
    {
        const int index = g_programLanguage.GetOrientations().Find(id);
        EXPECT_NE(index, -1) << "no orientation";
        return index;
    }
};

struct SchoolTypeSwitchCase {
    const wchar_t* type;
    UINT item;
    int value;
};

TEST_F(SchoolLanguage, EmptySwitchesOfUnavailableAndOverbookedCannotBeIgnoredOnlyInASchool)
{
    // The value 2 needs both a school and one of the items 5758 and 5286. The same items give 1 in
    // a university, and item 5285 gives 1 even in a school.
    const SchoolTypeSwitchCase cases[] = {
        {L"school", 5758, 2}, {L"school", 5286, 2}, {L"university", 5758, 1},
        {L"university", 5286, 1}, {L"school", 5285, 1},
    };
    for (const SchoolTypeSwitchCase& c : cases) {
        school.m_type = Orientation(c.type);
        EXPECT_EQ(school.IsCurrentMode(), std::wstring(c.type) == L"school") << c.type;
        EXPECT_EQ(school.IsSwitchOn(c.item), c.value) << c.type << " " << c.item;
    }
}

TEST_F(SchoolLanguage, AnEmptyTextBringsTheLanguagesWordBack)
{
    school.m_type = Orientation(L"school");
    // Kept before the phrase is changed, so the end of the test can compare with the language's
    // own word.
    const CString word = GetPhrase(2577);
    ASSERT_EQ(word, L"Teacher");
    SetPhrase(2577, L"Instructor");
    EXPECT_EQ(GetPhrase(2577), L"Instructor");
    EXPECT_EQ(CDataStringID(2577).GetText(), L"Instructor");
    SetPhrase(2577, L"");
    EXPECT_EQ(GetPhrase(2577), word);
    CObjProperty value;
    // Reading the property also yields the language's word, so a filled value does not prove that
    // the school has its own wording. HasOwnCaption tells the two apart.
    EXPECT_EQ(school.m_vocabulary.GetPropertyValue(value, CLangVocabulary::PropertyOfPhrase(2577))
                  .Format(g_DefaultTextFormat),
              word);
    EXPECT_FALSE(school.HasOwnCaption(CDataStringID(2577)));
}

TEST_F(SchoolLanguage, TheTypeRowOffersTheTypesWhileTheDocumentAllowsTheirChoice)
{
    school.m_type = Orientation(L"university");
    school.FillPropertyTrees();
    CObjSchoolTrees& trees = school.GetTrees();
    CDataTreeNode* typeRow = trees.m_settings.FindItemByData(kPropSchoolType, nullptr, false);
    EXPECT_EQ(typeRow->GetItem().GetCellText(1), L"University");
    // The top-level types, each under the type row too.
    const std::vector<std::wstring> types = test::Outline(trees.m_types);
    // The order counts too: the vectors compare element by element, and the type row must list its
    // choices in the same order.
    EXPECT_EQ(types, (std::vector<std::wstring>{L"Generic", L"School", L"College", L"University", L"Community Center",
                                                L"Training Center", L"Hospital", L"Transportation"}));
    std::vector<std::wstring> typeChoices;
    for (const CDataTreeNode* type = typeRow->GetFirstChild(); type != nullptr; type = type->GetNext())
        typeChoices.push_back(static_cast<LPCTSTR>(type->GetItem().GetText()));
    EXPECT_EQ(typeChoices, types);

    test::TestTreeControls controls;
    test::TestTreeDocument document;
    // Only the address of this integer matters. It stands for a control, and later for a
    // drop-down, that the test doubles tell apart by pointer, so nothing may read through it.
    int controlToken = 0;
    CCtrlTree* control = reinterpret_cast<CCtrlTree*>(&controlToken);
    trees.OnControlAttached(control, &trees.m_settings);
    EXPECT_EQ(controls.m_checked, (std::vector<std::wstring>{L"University"}));
    // Makes sure there are choices now, so that finding none at the end means they were removed.
    ASSERT_NE(typeRow->GetFirstChild(), nullptr);

    // A new type is checked in every control that shows the settings.
    test::TestTreeControl shown(trees.m_settings);
    // Goes through the property, unlike the direct write to m_type above, because the controls and
    // the row's text have to follow the change.
    SetProperty(kPropSchoolType, Orientation(L"college"));
    EXPECT_EQ(controls.m_checked, (std::vector<std::wstring>{L"College"}));
    EXPECT_EQ(typeRow->GetItem().GetCellText(1), L"College");
    // Its drop-down offers the types with the current one checked.
    CCtrlDrop* drop = reinterpret_cast<CCtrlDrop*>(&controlToken);
    trees.OnBeginEdit(control, typeRow, drop);
    EXPECT_EQ(controls.m_dropModel, &trees.m_types);
    EXPECT_EQ(controls.m_checked, (std::vector<std::wstring>{L"College:1"}));

    document.m_disabledCommands = {3892};
    // The same control is attached again after the command is disabled, and this second attachment
    // takes the choices away from the row.
    trees.OnControlAttached(control, &trees.m_settings);
    EXPECT_EQ(typeRow->GetFirstChild(), nullptr);
}

}  // namespace
