/*
 * Checks the outbox as folders on disk: queuing groups pages by their recipients into items below
 * Preview, replacing turns the preview into the outbox, and listing separates what can be
 * delivered from what cannot. The fixture writes export files into a temporary folder, hands pages
 * naming them to one outbox object and compares the resulting trees as sorted lists of paths.
 * Settings and teachers are changed between calls, and each step builds on the folders the step
 * before left, so the order of calls within a test matters.
 */
#include "publishing/PrintExpOutbox.h"

#include "foundation/data/ObjPropertyIds.h"
#include "model/ObjTeacher.h"
#include "options/export/OptExport.h"
#include "publishing/PrintExpEmailRules.h"
#include "tests/document/TestDocSchool.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace test {
namespace {

class PrintExpOutboxTest : public DocSchoolTest {
protected:
    PrintExpOutboxTest()
    {
        // Without this the queued items would hold no record of their recipients; one test
        // switches it off to show just that.
        Teachers().m_infos.Find(kPropEmail)->m_bEnabled = true;
        m_set.m_emailFrom = L"Office";
        m_set.m_emailFromAddress = L"office@school.test";
        m_set.m_emailSubject = L"Timetables";
        m_set.m_emailMessage = L"Dear colleague,\nyour timetable.";
        m_set.m_attachICalendar = false;
        m_folder.MakeFolder("export");
    }

    CObjs& Teachers() { return *School().GetObjs(kKindTeacher); }
    CObjTeacher& AddTeacher(const wchar_t* id, const wchar_t* email)
    {
        CObjTeacher& teacher = AddObject<CObjTeacher>(kKindTeacher, id);
        teacher.m_strEmail = email;
        return teacher;
    }
    // A page for the recipients with files of the given names, written into the export folder.
    CPrintExpOutboxPage Page(std::initializer_list<CObj*> recipients, std::initializer_list<const char*> images = {})
    {
        // The files are really written, because queuing moves them. All pages share one export
        // folder, so pages for the same call need different file names.
        CPrintExpOutboxPage page;
        for (CObj* recipient : recipients)
            page.recipients.Add(CDataObj(recipient));
        for (const char* image : images) {
            m_folder.WriteFile(std::string("export/") + image);
            page.images.push_back(CString(m_folder.Path(L"export\\").c_str()) + CString(image));
        }
        return page;
    }
    // The outbox's tree below the preview folder: each file by its path, folders with a slash.
    std::vector<std::string> PreviewTree() const { return Tree("box/Preview"); }
    // Paths are relative to the given folder and sorted, since the iterator promises no order. A
    // folder's slash takes part in the sorting, so "Ann/" comes directly before "Ann/ID.Txt".
    std::vector<std::string> Tree(const std::string& relative) const
    {
        std::vector<std::string> entries;
        const std::filesystem::path root = m_folder.Native(relative);
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            entries.push_back(entry.path().lexically_relative(root).string() + (entry.is_directory() ? "/" : ""));
        std::sort(entries.begin(), entries.end());
        return entries;
    }

    // Members are built in this order and depend on it: the vocabulary needs the application, the
    // rules need the settings, and the outbox needs the folder's path and the rules. The tests
    // change m_set later and expect the outbox to follow.
    CWinApp m_app{L"PrintExpOutboxTest"};
    EnglishVocabulary m_english{m_app};
    FileTestFolder m_folder;
    COptExport m_set;
    CPrintExpEmailRules m_rules{m_set};
    CPrintExpOutbox m_outbox{CString(m_folder.Path(L"box\\").c_str()), L"Email.Txt", m_rules};
};

TEST_F(PrintExpOutboxTest, PagesOfOneRecipientShareAnItemAndEveryItemNamesItsRecipients)
{
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@school.test");
    CObjTeacher& bob = AddTeacher(L"Bob", L"bob@school.test");
    m_set.m_emailReplyTo = L"desk@school.test";
    // Three pages make two items: both of Ann's go into one folder with their two images.
    EXPECT_EQ(m_outbox.QueueMessage({Page({&ann}, {"a1.png"}), Page({&ann}, {"a2.png"}), Page({&bob}, {"b.png"})}, false), 2);

    EXPECT_EQ(PreviewTree(), (std::vector<std::string>{"Ann/", "Ann/ID.Txt", "Ann/a1.png", "Ann/a2.png", "Bob/",
                                                       "Bob/ID.Txt", "Bob/b.png", "Email.Txt"}));
    EXPECT_EQ(m_folder.ReadFile("box/Preview/Ann/ID.Txt"), WideToUtf8(static_cast<const wchar_t*>(CDataObjs(CDataObj(&ann)).GetText())));
    // The header lines end in CR LF, and an empty line parts them from the message, whose own line
    // feed is kept as written.
    EXPECT_EQ(m_folder.ReadFile("box/Preview/Email.Txt"),
              "From: Office <office@school.test>\r\nReply-To: <desk@school.test>\r\nSubject: Timetables\r\n\r\n"
              "Dear colleague,\nyour timetable.");
    // The files moved: nothing stays where the export wrote it.
    EXPECT_TRUE(Tree("export").empty());
}

TEST_F(PrintExpOutboxTest, GroupsThatWouldShareANameGetFoldersOfTheirOwn)
{
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@school.test");
    CObjTeacher& dots = AddTeacher(L"Dots", L"dots@school.test");
    // A name of nothing but dots cannot serve as a folder name. The item is expected under "4"
    // instead, being the fourth group of the call.
    dots.m_strName = L"...";
    // The groups A1 with A2 and A2 with A3 share a member but are not the same, so they stay two
    // items. Both would be called "Activities", and the second gets " (2)".
    CObj& first = AddObject(kKindActivity, L"A1");
    CObj& second = AddObject(kKindActivity, L"A2");
    CObj& third = AddObject(kKindActivity, L"A3");
    EXPECT_EQ(m_outbox.QueueMessage({Page({&first, &second}, {"x.png"}), Page({&second, &third}, {"y.png"}),
                                     Page({&ann}, {"z.png"}), Page({&dots}, {"w.png"})},
                                    false),
              4);
    // "Activities (2)/" stands before "Activities/" because a space sorts before a slash. The
    // activities have no ID.Txt, unlike the teachers.
    EXPECT_EQ(PreviewTree(), (std::vector<std::string>{"4/", "4/ID.Txt", "4/w.png", "Activities (2)/", "Activities (2)/y.png",
                                                       "Activities/", "Activities/x.png", "Ann/", "Ann/ID.Txt", "Ann/z.png",
                                                       "Email.Txt"}));
}

TEST_F(PrintExpOutboxTest, WhatAnItemHoldsFollowsTheAttachSettingsAndTheRecipientsKind)
{
    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@school.test");
    CObj& room = AddObject(kKindRoom, L"R1");
    struct Case {
        bool attach;
        bool emailKept;
        std::vector<std::string> tree;
    };
    // The cases run on one outbox, and each call to QueueMessage starts the preview afresh;
    // otherwise folders of an earlier case would show up in a later tree.
    const Case cases[] = {
        // Attaching, a page without files makes no item.
        {true, true, {"Email.Txt"}},
        // A text-only message: the items hold their recipients alone.
        {false, true, {"Ann/", "Ann/ID.Txt", "Email.Txt", "R1/"}},
        // Without e-mail addresses in the teachers' collection nobody is kept, but the item is made.
        {false, false, {"Ann/", "Email.Txt", "R1/"}},
    };
    for (const Case& c : cases) {
        m_set.m_attachImage = m_set.m_attachPdfXps = c.attach;
        Teachers().m_infos.Find(kPropEmail)->m_bEnabled = c.emailKept;
        const int count = m_outbox.QueueMessage({Page({&ann}), Page({&room})}, false);
        EXPECT_EQ(count, c.attach ? 0 : 2);
        EXPECT_EQ(PreviewTree(), c.tree) << "attach " << c.attach << ", e-mail kept " << c.emailKept;
    }
}

TEST_F(PrintExpOutboxTest, TheOutboxListsItsDeliverableItemsAndSetsTheOthersAside)
{
    // With nothing there yet, the call creates the two fixed folders and returns the number of
    // waiting items, here none.
    EXPECT_EQ(m_outbox.PrepareOutboxFolders(), 0);
    EXPECT_EQ(Tree("box/Outbox"), (std::vector<std::string>{"Not Sent/", "Sent/"}));

    CObjTeacher& ann = AddTeacher(L"Ann", L"ann@school.test");
    CObjTeacher& bob = AddTeacher(L"Bob", L"");
    CObjTeacher& cid = AddTeacher(L"Cid", L"cid@school.test");
    CObj& room = AddObject(kKindRoom, L"R1");
    m_set.m_attachImage = m_set.m_attachPdfXps = false;
    ASSERT_EQ(m_outbox.QueueMessage({Page({&ann}), Page({&bob}), Page({&cid}), Page({&room})}, false), 4);
    ASSERT_TRUE(m_outbox.ReplaceOutboxWithPreview());
    EXPECT_TRUE(PreviewTree().empty());
    // Deleted only after queuing, when Cid's address is already written in the item. The teacher
    // still ends up in Not Sent, so listing judges by the present data and not by ID.Txt alone.
    cid.m_deleted = true;
    EXPECT_EQ(m_outbox.PrepareOutboxFolders(), 4);

    CStringArray items;
    // Without a list nothing moves.
    EXPECT_EQ(m_outbox.ListOutbox(items, nullptr), 1);
    // Still four, though the listing before found only one deliverable item.
    EXPECT_EQ(m_outbox.PrepareOutboxFolders(), 4);
    CString undeliverable;
    // Returns the number of deliverable items. The other three are named in the text and moved to
    // Not Sent: Bob has no address, Cid is deleted, and the room has no e-mail.
    EXPECT_EQ(m_outbox.ListOutbox(items, &undeliverable), 1);
    EXPECT_EQ(items[0], L"Ann");
    std::vector<std::wstring> named;
    // Takes one name after another from text such as "Bob\nCid\nR1\n". Each name, the last one
    // too, has to end in a line feed: without one Find gives -1, the rest would never get shorter
    // and the loop would not end.
    for (CString rest = undeliverable; !rest.IsEmpty(); rest = rest.Mid(rest.Find(L'\n') + 1))
        named.emplace_back(static_cast<const wchar_t*>(rest.Left(rest.Find(L'\n'))));
    std::sort(named.begin(), named.end());
    EXPECT_EQ(named, (std::vector<std::wstring>{L"Bob", L"Cid", L"R1"}));
    EXPECT_EQ(Tree("box/Outbox/Not Sent"), (std::vector<std::string>{"Bob/", "Bob/ID.Txt", "Cid/", "Cid/ID.Txt", "R1/"}));

    EXPECT_TRUE(m_outbox.MoveToSent(L"Ann"));
    // Ann has gone to Sent and the other three to Not Sent, so nothing waits and only Ann counts
    // as sent.
    EXPECT_EQ(m_outbox.PrepareOutboxFolders(), 0);
    EXPECT_EQ(m_outbox.GetSentCount(), 1);
    // Sending anew exports again and leaves nothing of the last run.
    ASSERT_EQ(m_outbox.QueueMessage({Page({&ann}), Page({&bob}), Page({&cid}), Page({&room})}, false), 4);
    ASSERT_TRUE(m_outbox.ReplaceOutboxWithPreview());
    EXPECT_EQ(m_outbox.PrepareOutboxFolders(), 4);
    // Replacing the outbox also emptied Sent, so Ann waits again among the four.
    EXPECT_EQ(m_outbox.GetSentCount(), 0);
}

TEST(PrintExpOutboxTextTest, TextFilesAreTrimmedUtf8WithoutAByteOrderMark)
{
    FileTestFolder folder;
    const CString path = CString(folder.Path(L"t.txt").c_str());
    // The spaces and line ends on both sides go, while the text between them stays and is written
    // as UTF-8.
    CPrintExpOutbox::WriteTextFile(path, L" \r\nÅsa;Bo\r\n ");
    EXPECT_EQ(folder.ReadFile("t.txt"), "Åsa;Bo");
    CString read;
    folder.WriteFile("u.txt", "\xEF\xBB\xBF" "x");
    folder.WriteFile("blank.txt", " \r\n");
    EXPECT_TRUE(CPrintExpOutbox::ReadTextFile(path, read));
    EXPECT_EQ(read, L"Åsa;Bo");
    // A file with nothing left after trimming counts as unreadable, just like one that does not
    // exist, so a caller need not check for empty text.
    EXPECT_FALSE(CPrintExpOutbox::ReadTextFile(CString(folder.Path(L"blank.txt").c_str()), read));
    EXPECT_FALSE(CPrintExpOutbox::ReadTextFile(CString(folder.Path(L"missing.txt").c_str()), read));
}

}  // namespace
}  // namespace test
