/*
 * Checks how the options are read from and written to the container's parts. The options part
 * holds the first set in its root and further sets below it. Writing replaces only the elements
 * the model knows and leaves the others in the part. GetLayoutNode chooses between the shared
 * layout part and a user's own layout inside the users part, depending on whether the caller reads
 * or writes. No print sets are installed here, so the options answer from their views alone.
 */
#include "options/Opts.h"

#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "options/xml/OptXml.h"
#include "tests/options/OptionsTestSupport.h"
#include "vocabulary/PhraseLookup.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

class OptsTest : public OptionsTest {
protected:
    // The part as its text.
    std::wstring PartText(const CString& name)
    {
        // The xml that was read is a temporary, so the text is taken from it within the same
        // expression.
        return XmlText(m_container.ReadXml(name).GetRootElement());
    }
    // The root element names the part, so storing a second text with the same root replaces the
    // first.
    void StorePart(LPCTSTR text)
    {
        CDataMemoryXml xml;
        ParseRoot(xml, text);
        ASSERT_TRUE(m_container.WriteXml(xml, CString()));
    }

    CDataContainerFile m_container;
    COpts m_options;
};

TEST_F(OptsTest, TheSetsAfterTheFirstAreReadInOrderWhateverTheirNamesAndAnyActiveMarkCounts)
{
    CDataMemoryXml xml;
    // The sets become Base 0, Second 1, the nameless one 2 and Odd 3. The name of a set's element
    // plays no part, as the one called anything shows.
    const CDataXml::xml_node root = ParseRoot(xml,
        L"<options><name>Base</name><view-options-other>"
        L"<view-options><name>Second</name><options-type>1</options-type></view-options>"
        L"<anything active=\"0\"><options-type>1</options-type></anything>"
        L"<view-options active=\"1\"><name>Odd</name><options-type>2</options-type></view-options>"
        L"</view-options-other></options>");
    m_options.ReadViewOptions(root);
    ASSERT_EQ(m_options.GetViewCount(), 4);
    EXPECT_EQ(m_options.GetView(0).m_name, L"Base");
    EXPECT_EQ(m_options.GetView(1).m_name, L"Second");
    // A set without a name gets this phrase instead.
    EXPECT_EQ(m_options.GetView(2).m_name, GetPhrase(2878));
    EXPECT_EQ(m_options.GetView(3).m_optionsType, 2);
    // Odd is marked active too, but it has type 2 and so does not affect the choice for the
    // timetable type.
    EXPECT_EQ(m_options.GetActiveView(COptView::kTypeTimetable), &m_options.GetView(0));
    // Second and the nameless set share type 1. The latter wins because it has the active
    // attribute, even though its value is 0.
    EXPECT_EQ(m_options.GetActiveView(COptView::kTypeReports), &m_options.GetView(2));

    CDataMemoryXml written;
    const CDataXml::xml_node again = written.CreateRoot(L"options");
    // Writing and reading again must keep the same active sets, so the mark has to be written with
    // the set that holds it.
    m_options.WriteViewOptions(again);
    COpts read;
    read.ReadViewOptions(again);
    ASSERT_EQ(read.GetViewCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(read.GetView(i).m_name, m_options.GetView(i).m_name) << i;
        EXPECT_EQ(read.GetView(i).m_optionsType, m_options.GetView(i).m_optionsType) << i;
    }
    EXPECT_EQ(read.GetActiveView(COptView::kTypeTimetable), &read.GetView(0));
    EXPECT_EQ(read.GetActiveView(COptView::kTypeReports), &read.GetView(2));
}

TEST_F(OptsTest, AWriteKeepsWhatItDoesNotWriteInPlaceAndEachSetsReportsGroupGoesBeforeItsLayoutDefaults)
{
    // A total of 0 differs from the value a set has without this group, so finding it again shows
    // that the group was really read.
    const wchar_t* reports = L"<reports-options><report type=\"A\"><x w=\"3\"/></report><total>0</total></reports-options>";
    const wchar_t* print = L"<print-options><export name=\"Wall\" special-cell-options=\"1\"/></print-options>";
    const std::wstring part = std::wstring(L"<options><future a=\"1\"/><name>Base</name>") + reports + print +
                              L"<view-options-other><view-options><name>Second</name>" + reports +
                              L"</view-options></view-options-other></options>";
    StorePart(part.c_str());
    m_options.ReadXml(m_container);
    m_options.SetModified(true, false);
    // The part is read, marked and then written into the same container, so the elements the model
    // does not know are still there to be kept.
    m_options.WriteXml(m_container);
    EXPECT_FALSE(m_options.IsModified());

    const std::wstring text = PartText(L"options");
    // The kept elements stay in their order and the written ones follow them: future, name,
    // reports, print becomes future, print, name. Position 0 also pins the active mark added to
    // the root.
    EXPECT_EQ(text.find(L"<options active=\"1\"><future a=\"1\"/>" + std::wstring(print) + L"<name>Base</name>"), 0u)
        << text;
    // Runs on into the start of the layout defaults, so a match proves that the reports group
    // stands directly before them.
    const std::wstring group = L"<total>0</total><vert-lines>0</vert-lines></reports-options><misc-options>";
    const std::size_t second = text.find(L"<view-options><name>Second</name><options-type>0</options-type>");
    ASSERT_NE(second, std::wstring::npos) << text;
    // The first match lies before the second set and so belongs to Base. The search that starts at
    // the second set finds that set's own group.
    EXPECT_LT(text.find(group), second) << text;
    EXPECT_NE(text.find(group, second), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"</view-settings><reports-options><report type=\" \"/>", second), std::wstring::npos) << text;
}

TEST_F(OptsTest, ASetReadPastCommentsBetweenTheSetsKeepsItsReportsGroup)
{
    StorePart(L"<options><view-options-other><!-- kept by hand --><view-options><name>Second</name>"
              L"<reports-options><total>0</total></reports-options></view-options></view-options-other></options>");
    m_options.ReadXml(m_container);
    // The root's own set and Second make two, so the comment is not counted as a set.
    ASSERT_EQ(m_options.GetViewCount(), 2);
    // The first set has no reports group and keeps its total, while the 0 read for Second reaches
    // only Second.
    EXPECT_TRUE(m_options.GetView(0).m_reportsOptions.m_total);
    EXPECT_FALSE(m_options.GetView(1).m_reportsOptions.m_total);
    m_options.WriteXml(m_container);
    const std::wstring text = PartText(L"options");
    EXPECT_NE(text.find(L"<name>Second</name>"), std::wstring::npos) << text;
    EXPECT_NE(text.find(L"<total>0</total><vert-lines>0</vert-lines></reports-options><misc-options>"), std::wstring::npos)
        << text;
}

TEST_F(OptsTest, AServerUserIsNoUserAndAUserWithoutItsOwnPartReadsTheSharedOne)
{
    StorePart(L"<layout shared=\"1\"/>");
    // Ann is known here but has no layout, which is the case that falls back to the shared part.
    StorePart(L"<users><user N=\"ann\"><other/></user></users>");
    CDataMemoryXml xml;
    EXPECT_EQ(XmlText(COpts::GetLayoutNode(m_container, true, GetPhrase(5334), xml)), L"<layout shared=\"1\"/>");
    EXPECT_EQ(XmlText(COpts::GetLayoutNode(m_container, true, L"ann", xml)), L"<layout shared=\"1\"/>");

    // Asked for writing, it does not hand out the shared layout, since an edit would then change
    // it for everyone. Ann gets a new empty layout of her own.
    CDataXml::xml_node own = COpts::GetLayoutNode(m_container, false, L"ann", xml);
    own.append_attribute(L"mine", L"1");
    // The node belongs to xml, which holds the whole users part, so storing it keeps Ann's other
    // element as well.
    ASSERT_TRUE(m_container.WriteXml(xml, CString()));
    EXPECT_EQ(PartText(L"users"), L"<users><user N=\"ann\"><other/><layout mine=\"1\"/></user></users>");
    // The same question as before now finds her own layout and no longer the shared one.
    EXPECT_EQ(XmlText(COpts::GetLayoutNode(m_container, true, L"ann", xml)), L"<layout mine=\"1\"/>");
}

TEST_F(OptsTest, WritingForAUserWithoutAUsersPartMakesTheThreeLevels)
{
    CDataMemoryXml xml;
    // The returned node is not needed: the call itself builds the users, user and layout levels in
    // xml, and WriteXml then stores them.
    COpts::GetLayoutNode(m_container, false, L"bob", xml);
    ASSERT_TRUE(m_container.WriteXml(xml, CString()));
    EXPECT_EQ(PartText(L"users"), L"<users><user N=\"bob\"><layout/></user></users>");
}

TEST_F(OptsTest, OptionsWithoutAPartAreOneSetWithTheFactoryFormats)
{
    m_options.ReadXml(m_container);
    ASSERT_EQ(m_options.GetViewCount(), 1);
    EXPECT_EQ(m_options.GetView(0).m_name, GetPhrase(2878));
    // The 70 is that of the room's own record. The default record would give 60.
    EXPECT_EQ(m_options.GetCellOptions(kKindRoom, false, false)->m_switches.smallestFontSize, 70);
    // Without print sets, printing takes the layout defaults from the view.
    EXPECT_EQ(&m_options.GetView(0).m_miscOptions, m_options.GetModeSettings(true));
}

TEST_F(OptsTest, TheCanceledCellsChoicesAreThreeItemsWithTheirValues)
{
    CDataTree& tree = m_options.GetChoiceTree();
    EXPECT_EQ(tree.GetColumnCount(), 1);
    // The items are found by their values 0, 1 and 2 and not by their captions, so the check does
    // not depend on the texts.
    for (DWORD value = 0; value < 3; ++value) {
        const CDataTree::Node* item = tree.FindItemByData(value, nullptr, false);
        ASSERT_NE(item, nullptr) << value;
        EXPECT_EQ(item->GetItem().GetStyle() & 0x400, 0x400u);
    }
}

}  // namespace
}  // namespace test
