/*
 * Checks how the announcements dialog turns a settings document into tree rows and writes them
 * back. A test receives a document, runs the dialog on the settings that wrap it, works the tree
 * through its links and cells, and answers OK or Cancel. What counts afterwards is the document
 * itself, read anew from its nodes, because the dialog is to change it on OK only. The settings
 * live as long as the test, so a second dialog in the same test starts from what the first one
 * wrote.
 */
#include "sharing/dialogs/VantorDlgServerAnnouncements.h"

#include "tests/sharing/dialogs/ServerDialogsTest.h"
#include "tests/support/StringPrinter.h"

#include <utility>

namespace test {
namespace {

using Announcements = CVantorDlgServerAnnouncements;
using ScriptedAnnouncements = ScriptedDialog<Announcements>;

class VantorDlgServerAnnouncementsTest : public ServerDialogsTest {
protected:
    static std::vector<CString> TitlesShown(ScriptedAnnouncements& open)
    {
        std::vector<CString> titles;
        // The titles share one level below the header with rows of other kinds, such as the Add
        // link, so the rows are picked by their data word.
        for (HTREEITEM row = CCtrlTree::GetChildItem(open.GetHeaderRow()); row != nullptr;
             row = CCtrlTree::GetNextSiblingItem(row, false)) {
            if (open.GetTree().GetItemData(row) == Announcements::kTitleRow)
                titles.push_back(open.GetTree().GetItemText(row, 0));
        }
        return titles;
    }
    // Title and text of each record in document order. A missing attribute reads as an empty text,
    // the same as an empty one.
    std::vector<std::pair<CString, CString>> Written()
    {
        std::vector<std::pair<CString, CString>> written;
        for (const CDataXml::xml_node& announcement : Records(L"announcements")) {
            EXPECT_STREQ(announcement.name_or_empty(), L"announcement");
            written.emplace_back(Attribute(announcement, L"title"), Attribute(announcement, L"text"));
        }
        return written;
    }
    // Runs one dialog in a single step, so it suits changes that need no balloon. Those that do
    // need one list their steps themselves.
    INT_PTR Run(std::function<void(ScriptedAnnouncements&)> steps, int answer = IDOK)
    {
        ScriptedAnnouncements dialog(&m_settings);
        return dialog.Run({[&](ScriptedAnnouncements& open) {
            steps(open);
            open.OnAnswer(answer);
        }});
    }
};

TEST_F(VantorDlgServerAnnouncementsTest, OneAddedWithTheLinkComesFirstAndTheLoadedOnesKeepTheirOrder)
{
    // A child of another name is read by its place, and written as an announcement.
    Receive(L"<settings><announcements><announcement title=\"A\" text=\"first\r\nsecond\"/>"
            L"<note title=\"B\"/></announcements></settings>");
    std::vector<CString> loaded;
    std::vector<CString> afterAdd;
    int textRows = 0;
    Run([&](ScriptedAnnouncements& open) {
        loaded = TitlesShown(open);
        open.GetTree().OnLinkClick(open.FindRow(Announcements::kAddRow), 0);
        afterAdd = TitlesShown(open);
        // The merge count leaves out the row itself: 3 rows covered and the text's own make 4.
        textRows = open.GetTree().GetItemMergeCount(open.FindRow(Announcements::kTextRow)) + 1;
    });
    EXPECT_EQ(loaded, (std::vector<CString>{L"A", L"B"}));
    EXPECT_EQ(afterAdd, (std::vector<CString>{L"Title", L"A", L"B"}));
    EXPECT_EQ(textRows, 4) << "the text covers the three rows below it";
    // The new one is written first with an empty text. B came from a note element without a text,
    // and Written() checks that it is now named announcement.
    EXPECT_EQ(Written(), (std::vector<std::pair<CString, CString>>{
                             {L"Title", L""}, {L"A", L"first\r\nsecond"}, {L"B", L""}}));
}

TEST_F(VantorDlgServerAnnouncementsTest, EditsReachTheDocumentOnOkOnlyAndDeleteAsksFirst)
{
    Receive(L"<settings><announcements><announcement title=\"A\" text=\"a\"/><announcement title=\"B\" text=\"b\"/>"
            L"</announcements></settings>");
    // A changed title and an added announcement are both dropped by Cancel.
    EXPECT_EQ(Run(
                  [&](ScriptedAnnouncements& open) {
                      CCtrlTree& tree = open.GetTree();
                      tree.SetItemText(open.FindRow(Announcements::kTitleRow), 0, L"changed");
                      tree.OnLinkClick(open.FindRow(Announcements::kAddRow), 0);
                  },
                  IDCANCEL),
        IDCANCEL);
    EXPECT_EQ(Written(), (std::vector<std::pair<CString, CString>>{{L"A", L"a"}, {L"B", L"b"}}));

    // No has to come before Yes: both dialogs work on the same document, and after Yes just one of
    // the two announcements is left.
    const struct {
        UINT button;
        std::size_t kept;
    } answers[] = {{Announcements::kNoCommand, 2}, {Announcements::kYesCommand, 1}};
    for (const auto& answer : answers) {
        CString question;
        std::vector<CString> shown;
        ScriptedAnnouncements dialog(&m_settings);
        dialog.Run({
            [&](ScriptedAnnouncements& open) {
                const HTREEITEM first = open.FindRow(Announcements::kTitleRow);
                open.GetTree().Expand(first, CCtrlTree::kExpand, true, false, false);
                // Searched from the first title, so that it is A's link and not B's.
                open.GetTree().OnLinkClick(open.GetTree().FindItemByData(Announcements::kDeleteRow, first, false), 0);
                // Time for the balloon to appear. The next step reads and answers it, and the rows
                // are looked at in a step of their own after the answer.
                Pass(100);
            },
            [&](ScriptedAnnouncements&) {
                question = TipText();
                EXPECT_TRUE(PressTipButton(answer.button));
            },
            [&](ScriptedAnnouncements& open) {
                shown = TitlesShown(open);
                open.OnAnswer(IDOK);
            },
        });
        EXPECT_EQ(question, L"A\rDelete announcement?");
        EXPECT_EQ(shown.size(), answer.kept);
        EXPECT_EQ(Written().size(), answer.kept);
    }
    EXPECT_EQ(Written(), (std::vector<std::pair<CString, CString>>{{L"B", L"b"}}));
    // A fresh dialog on what is left, to count the rows that the one remaining announcement takes.
    ScriptedAnnouncements dialog(&m_settings);
    int rowsLeft = -1;
    dialog.Run({[&](ScriptedAnnouncements& open) {
        rowsLeft = open.GetTree().GetItemCount();
        open.OnAnswer(IDCANCEL);
    }});
    // The header, the Add link and one announcement's title, text, three fillers and Delete link.
    EXPECT_EQ(rowsLeft, 8) << "the deleted title went with its text and filler rows";
}

TEST_F(VantorDlgServerAnnouncementsTest, ADialogWithoutSettingsEditsAnEmptyDocumentOfItsOwn)
{
    ScriptedAnnouncements dialog(nullptr);
    std::vector<CString> shown;
    dialog.Run({[&](ScriptedAnnouncements& open) {
        shown = TitlesShown(open);
        open.GetTree().OnLinkClick(open.FindRow(Announcements::kAddRow), 0);
        open.OnAnswer(IDOK);
    }});
    EXPECT_TRUE(shown.empty());
    // Without settings from outside, the result is found through the dialog's own settings, which
    // can still be read after the dialog has closed.
    EXPECT_EQ(dialog.GetSettings().GetSettingsNode().find_descendant_named(L"announcement").find_attribute(L"title").value_or_null(),
        CString(L"Title"));
    EXPECT_FALSE(m_settings.GetSettingsNode().has_children()) << "the test's document is not touched";
}

}  // namespace
}  // namespace test
