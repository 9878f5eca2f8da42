/*
 * Checks how the options work with the print sets attached to them, and how parts received from a
 * peer are stored. Printing takes the cell and reports options from the active print set only when
 * that set's switches ask for it, but takes the layout defaults from it in any case. A received
 * part is stored only if its root element fits the message it came with, and a user's layout also
 * needs the user's name.
 */
#include "options/Opts.h"

#include "document/VantorRemoteConnection.h"
#include "foundation/container/DataContainerFile.h"
#include "foundation/data/ObjKinds.h"
#include "options/export/OptExports.h"
#include "schedule/browse/SchedBrowse.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/options/PrintSetsTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace test {
namespace {

class OptsPrintSetsTest : public OptionsTest {
protected:
    // The order of these members matters: m_sets refers to the print sets of m_options, so
    // m_options has to be made before it.
    InstalledPrintSets m_installed;
    COpts m_options;
    COptExports& m_sets = *COptExports::Of(m_options);
};

TEST_F(OptsPrintSetsTest, ACopyKeepsTheActiveViewSetsAndTheActivePrintSetAtTheirPositions)
{
    CDataMemoryXml xml;
    // The root itself is the first set, so Screen is 0, Wall 1 and Lists 2. Wall gives no type and
    // counts as a timetable set.
    m_options.ReadViewOptions(ParseRoot(xml,
        L"<options><name>Screen</name><view-options-other>"
        L"<view-options active=\"1\"><name>Wall</name></view-options>"
        L"<view-options active=\"1\"><name>Lists</name><options-type>1</options-type></view-options>"
        L"</view-options-other></options>"));
    for (const wchar_t* name : {L"Second", L"Third"}) {
        COptExport set;
        set.m_name = name;
        m_sets.Add(set);
    }
    // One set exists before the two are added, so position 2 is Third.
    m_sets.SetActive(2);
    m_options.SetModified(true, false);

    COpts copy;
    copy.Copy(m_options);
    EXPECT_TRUE(copy.IsModified());
    ASSERT_EQ(copy.GetViewCount(), 3);
    // The active sets must be the copy's own objects at the same positions, hence the comparison
    // of addresses.
    EXPECT_EQ(copy.GetActiveView(COptView::kTypeTimetable), &copy.GetView(1));
    EXPECT_EQ(copy.GetActiveView(COptView::kTypeReports), &copy.GetView(2));
    EXPECT_EQ(copy.GetView(1).m_name, L"Wall");
    COptExports& copied = *COptExports::Of(copy);
    ASSERT_EQ(copied.GetCount(), 3);
    EXPECT_EQ(&copied.GetActive(), &copied.GetAt(2));
    EXPECT_EQ(copied.GetActive().m_name, L"Third");
    // The copy owns its print sets, so later changes to one side do not reach the other.
    EXPECT_NE(&copied.GetActive(), &m_sets.GetActive());
}

TEST_F(OptsPrintSetsTest, PrintingTakesTheActiveSetsOwnGroupsOnlyWhereItsSwitchesSaySo)
{
    COptExport& active = m_sets.GetActive();
    COptView& screen = *m_options.GetActiveView(COptView::kTypeTimetable);
    COptView& reports = *m_options.GetActiveView(COptView::kTypeReports);
    // The second argument asks for printing. With the set's switches off, the answer is still the
    // record of the timetable view.
    EXPECT_EQ(m_options.GetCellOptions(kKindTeacher, true, true), screen.m_viewSettings.Get(kKindTeacher, true));
    EXPECT_EQ(m_options.GetReportsOptions(true), &reports.m_reportsOptions);
    // The layout defaults are always the set's, with both switches off.
    EXPECT_EQ(m_options.GetModeSettings(true), &active.m_miscOptions);
    EXPECT_EQ(m_options.GetModeSettings(false), &screen.m_miscOptions);

    // Each switch covers its own group: the first the cell options, the second the reports
    // options.
    active.m_specialCellOptions = true;
    active.m_specialColumnOptions = true;
    EXPECT_EQ(m_options.GetCellOptions(kKindTeacher, true, true), active.m_viewSettings.Get(kKindTeacher, true));
    // The switches do not affect the screen, which keeps its view's record.
    EXPECT_EQ(m_options.GetCellOptions(kKindTeacher, false, true), screen.m_viewSettings.Get(kKindTeacher, true));
    EXPECT_EQ(m_options.GetReportsOptions(true), &active.m_reportsOptions);
    EXPECT_EQ(m_options.GetReportsOptions(false), &reports.m_reportsOptions);

    // A browse made for printing tells by its flag.
    CSchedBrowse printed(kKindRoom);
    // This overload takes no printing argument. The same kind of browse without the flag gets the
    // screen's record, as the last check shows.
    printed.m_printed = 1;
    EXPECT_EQ(m_options.GetCellOptions(printed), active.m_viewSettings.Get(kKindRoom, false));
    EXPECT_EQ(m_options.GetCellOptions(CSchedBrowse(kKindRoom)), screen.m_viewSettings.Get(kKindRoom, false));
}

// The container's parts that a peer must not replace, and what a received part may do.
class ReceivedPartTest : public OptionsTest {
protected:
    ReceivedPartTest()
    {
        // Each part is stored under the name of its root element, so every one needs an xml of its
        // own.
        for (const wchar_t* part : {L"<options><name>Kept</name></options>",
                                    L"<constraints><c id=\"1\"/></constraints>", L"<timetable><card/></timetable>",
                                    L"<users><user N=\"ann\"><layout z=\"1\"/></user></users>"}) {
            CDataMemoryXml xml;
            ParseRoot(xml, part);
            // EXPECT and not ASSERT, because ASSERT returns from the function and a constructor
            // does not allow that.
            EXPECT_TRUE(m_container.WriteXml(xml, CString()));
        }
    }
    std::wstring PartText(const CString& name) { return XmlText(m_container.ReadXml(name).GetRootElement()); }
    bool Store(int message, LPCTSTR text, const CString& user)
    {
        // The received nodes live in this local xml, so the container must have taken what it
        // needs before the call returns.
        CDataMemoryXml xml;
        return COpts::StoreReceivedPart(m_container, message, ParseRoot(xml, text), user);
    }

    // The constructor stores no layout part. It is listed so that a refused layout that still
    // created one would be noticed.
    static constexpr const wchar_t* kParts[] = {L"options", L"constraints", L"timetable", L"users", L"layout"};
    CDataContainerFile m_container;
};

TEST_F(ReceivedPartTest, TheOptionsReplaceTheirPartAndALayoutGoesUnderItsUser)
{
    // The user given here makes no difference: the options go to the shared part.
    EXPECT_TRUE(Store(CVantorRemoteConnection::kMessageOptions, L"<options><name>New</name></options>", L"ann"));
    EXPECT_EQ(PartText(L"options"), L"<options><name>New</name></options>");
    EXPECT_EQ(PartText(L"constraints"), L"<constraints><c id=\"1\"/></constraints>");
    // The user's layout replaces the earlier one inside the users part, so z goes from 1 to 2 and
    // there is still one layout.
    EXPECT_TRUE(Store(CVantorRemoteConnection::kMessageUserOptions, L"<layout z=\"2\"/>", L"ann"));
    EXPECT_EQ(PartText(L"users"), L"<users><user N=\"ann\"><layout z=\"2\"/></user></users>");
    EXPECT_EQ(PartText(L"timetable"), L"<timetable><card/></timetable>");
}

TEST_F(ReceivedPartTest, APartOtherThanItsMessagesOwnIsRefusedAndNoPartChanges)
{
    struct Case {
        int message;
        const wchar_t* element;
        const wchar_t* user;
    };
    // The options message takes only options, and the user options message only a layout with a
    // user. The last row has an element that another message may bring, and is refused because of
    // its message.
    const Case cases[] = {
        {CVantorRemoteConnection::kMessageOptions, L"<constraints/>", L""},
        {CVantorRemoteConnection::kMessageOptions, L"<timetable/>", L"ann"},
        {CVantorRemoteConnection::kMessageOptions, L"<users><user N=\"bob\"/></users>", L""},
        {CVantorRemoteConnection::kMessageOptions, L"<layout/>", L"ann"},
        {CVantorRemoteConnection::kMessageUserOptions, L"<options/>", L"ann"},
        {CVantorRemoteConnection::kMessageUserOptions, L"<users/>", L"ann"},
        // Without a user the layout would replace the shared one.
        {CVantorRemoteConnection::kMessageUserOptions, L"<layout/>", L""},
        {CVantorRemoteConnection::kMessageDocument, L"<options/>", L""},
    };
    // Taken once before the first case and compared after every case, so the first failure names
    // the case that changed a part.
    std::wstring before[std::size(kParts)];
    for (std::size_t i = 0; i < std::size(kParts); ++i)
        before[i] = PartText(kParts[i]);
    for (const Case& refused : cases) {
        EXPECT_FALSE(Store(refused.message, refused.element, refused.user)) << refused.element;
        for (std::size_t i = 0; i < std::size(kParts); ++i)
            EXPECT_EQ(PartText(kParts[i]), before[i]) << refused.element << " " << kParts[i];
    }
}

}  // namespace
}  // namespace test
