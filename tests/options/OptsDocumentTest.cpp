/*
 * Checks the options model as a part of a document. The fixture installs COpts as the maker of the
 * options part, and InitializeContents then builds the contents, falling back to the factory
 * contents when the container's part is absent or cannot be read. The tests compare what the model
 * shows with what the container holds and with the modified marks of the document.
 */
#include "options/Opts.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "tests/document/TestDocSchool.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/options/OptionsTestSupport.h"

#include <gtest/gtest.h>

namespace test {
namespace {

// A new file's document whose options part is the options model, its contents not built yet.
class OptsDocumentTest : public DocSchoolTest {
protected:
    // The factories are set outside the fixture and would outlast it, so the destructor takes them
    // back before the next test.
    OptsDocumentTest() { SetDocPartFactories({nullptr, &COpts::MakeForDocument, nullptr}); }
    ~OptsDocumentTest() override { SetDocPartFactories({}); }

    // The cast to a reference throws if the document holds options of another type, so a wrong
    // factory cannot go unnoticed.
    COpts& Options() { return dynamic_cast<COpts&>(*m_document->GetOptions()); }
    CDataContainerFile& Container() { return *m_document->GetContainer(); }
    // A failed ASSERT here leaves only this helper, and the calling test goes on.
    static void ExpectFactoryContents(COpts& options)
    {
        ASSERT_EQ(options.GetViewCount(), 1);
        COptViewSettings factory;
        factory.ResetToFactory();
        for (int type = COptViewSettings::kFirstType; type <= COptViewSettings::kLastType; ++type)
            EXPECT_EQ(options.GetCellOptions(type, false, true)->m_switches, factory.GetAt(type).m_switches) << type;
    }

    CWinApp m_app{L"OptsDocumentTest"};
    EnglishVocabulary m_english{m_app};
};

TEST_F(OptsDocumentTest, ATimetableWithoutOptionsOpensWithTheFactoryContents)
{
    ASSERT_TRUE(m_document->InitializeContents());
    ExpectFactoryContents(Options());
    EXPECT_FALSE(Options().IsModified());
}

TEST_F(OptsDocumentTest, ADamagedOptionsPartIsToldAndKeptAsItWasWhileTheFactoryContentsShow)
{
    const std::string damaged = "not a packed options part";
    MakeMemoryFile(Container(), L"options.xmlz", damaged);
    // The false result reports the damage, yet the options are still usable afterwards.
    EXPECT_FALSE(m_document->InitializeContents());
    EXPECT_TRUE(Container().HasUnreadablePart());
    ExpectFactoryContents(Options());
    // A change on a document that is not shared writes no part.
    Options().GetView(0).m_miscOptions.m_splitCells = true;
    // The setting was changed first, so a write at this point would carry new contents and replace
    // the damaged bytes compared below.
    Options().SetModified(true, true);
    EXPECT_EQ(MemoryFileContent(Container(), L"options.xmlz"), damaged);
}

TEST_F(OptsDocumentTest, AChangeMarksTheDocumentsOptionsPartModified)
{
    ASSERT_TRUE(m_document->InitializeContents());
    Options().SetModified(true, false);
    EXPECT_NE(m_document->IsModified(CVantorDoc::kPartOptions), 0);
    // Clearing the document's marks also clears the model's own, so the two stay in step in both
    // directions.
    m_document->SetModified(CVantorDoc::kAllParts, 0);
    EXPECT_FALSE(Options().IsModified());
    EXPECT_EQ(m_document->IsModified(CVantorDoc::kPartOptions), 0);
}

TEST_F(OptsDocumentTest, TheFactoryFormatsTravelThroughThePartUnderTheInstitutionsKeys)
{
    ASSERT_TRUE(m_document->InitializeContents());
    Options().WriteXml(Container());
    // A second model reads the same container, so it can know only what the part carries.
    COpts read;
    read.ReadXml(Container());
    for (int type = COptViewSettings::kFirstType; type <= COptViewSettings::kLastType; ++type) {
        for (int i = 0; i < COptCellSettings::kFormats; ++i) {
            // A property whose key was lost on the way would be missing here and lower the count.
            EXPECT_EQ(read.GetCellOptions(type, false, true)->GetFormatAt(i).GetArrangedCount(),
                Options().GetCellOptions(type, false, true)->GetFormatAt(i).GetArrangedCount())
                << type << "/" << COptCellSettings::kFormatKeys[i];
        }
    }
}

TEST_F(OptsDocumentTest, ThePeriodCellsOfABrowseShowWhatItsCellOptionsShow)
{
    ASSERT_TRUE(m_document->InitializeContents());
    CSchedBrowse browse;
    browse.m_viewKind = kKindRoom;
    EXPECT_TRUE(Options().ShowsPeriodProperty(browse, kPropName));
    EXPECT_FALSE(Options().ShowsPeriodProperty(browse, 201));
    // The factory contents have the room's own record in use, so this edits that record and not
    // the default. The browse has the room as its view kind and therefore sees the change at once.
    Options().GetCellOptions(kKindRoom, false, false)
        ->GetFormat(COptCellSettings::kKeyPeriod)
        .GetTextCellFormat(kKindPeriod)
        .GetPropertyFormat(201, true)
        ->m_visible = true;
    EXPECT_TRUE(Options().ShowsPeriodProperty(browse, 201));
    EXPECT_FALSE(Options().IsGroupDisplay());
}

}  // namespace
}  // namespace test
