/*
 * Exercises opening a document, finding it again and tracking its modified parts, all on one test
 * thread. The fixture enters that thread in a map, and its tests open files of a test folder
 * through GetOrCreateDocument, then look in g_OpenDocuments under the key of a file description. A
 * derived fixture opens a new document once and works on its modification flags. What Open returns
 * stays with the thread until LeaveDocument, so a test that goes on to another document leaves the
 * present one first.
 */
#include "document/VantorDoc.h"

#include "model/ObjDay.h"
#include "model/institution/ObjSchool.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestTimetableFiles.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace test {
namespace {

class VantorDocTest : public testing::Test {
protected:
    VantorDocTest() { m_map.Enter(m_thread); }
    ~VantorDocTest() override
    {
        // The thread gives up its document while it is still in the map. Some tests have already
        // left theirs, so this call also has to cope with a thread that holds none.
        LeaveDocument(m_thread);
        m_map.Leave(m_thread);
    }

    // Each char is widened on its own, which gives the right path only for ASCII names such as
    // those used here. The returned CString holds its own copy of the characters, so it does not
    // depend on the temporary strings.
    CString PathOf(const char* name) const { return m_folder.Path(std::wstring(name, name + strlen(name))).c_str(); }
    // The document of the file for the test's thread.
    CVantorDoc* Open(const CVantorFileDesc& desc, CDataContainerFile* received = nullptr)
    {
        return GetOrCreateDocument(desc, received);
    }
    static bool IsMapped(const CVantorFileDesc& desc)
    {
        // The map is shared between threads, so the lookup runs under its lock. Only the presence
        // of the key is answered; the pointer found is never followed.
        CUtilThreadSafeLock lock(g_OpenDocuments);
        void* found = nullptr;
        return g_OpenDocuments.Lookup(desc.GetKey(), found);
    }

    // Members are destroyed in reverse order: the thread goes before the map, and the folder
    // outlasts both. The destructor's body has taken the thread out of the map by then.
    FileTestFolder m_folder;
    TestThreadMap m_map;
    TestAppThread m_thread;
};

TEST_F(VantorDocTest, TheOpenStatusTellsAnUnreadableFileAWrongPasswordAndANewFile)
{
    ASSERT_TRUE(WriteTimetableFile(PathOf("a.plorx8"), L"secret"));
    m_folder.WriteFile("garbage.plorx8", "not a container at all");
    // The third argument makes a container that is no timetable: even with its right password it
    // answers kOpenNotTimetable, the same status as a.plorx8 with a wrong one. Only bytes that are
    // no container give kOpenUnreadable.
    ASSERT_TRUE(WriteTimetableFile(PathOf("other.plorx8"), L"secret", L"schedule"));
    const struct OpenStatusCase {
        const char* file;
        const wchar_t* password;
        int status;
    } cases[] = {
        {"a.plorx8", L"secret", CVantorDoc::kOpenLoaded},
        {"a.plorx8", L"wrong", CVantorDoc::kOpenNotTimetable},
        {"a.plorx8", L"", CVantorDoc::kOpenNotTimetable},
        {"other.plorx8", L"secret", CVantorDoc::kOpenNotTimetable},
        {"garbage.plorx8", L"", CVantorDoc::kOpenUnreadable},
        {"missing.plorx8", L"", CVantorDoc::kOpenLoaded},
        {"old.grelox7", L"secret", CVantorDoc::kOpenLoaded},
    };
    // The table holds only names, so this file can still be written after it. The file
    // missing.plorx8 is never written: opening it counts as loaded, as a new timetable.
    m_folder.WriteFile("old.grelox7", "<merova/>");
    for (const OpenStatusCase& c : cases) {
        const CVantorFileDesc desc = TimetableDesc(PathOf(c.file), c.password);
        CVantorDoc* document = Open(desc);
        EXPECT_EQ(document->GetOpenStatus(), c.status) << c.file << " " << c.password;
        // Only a file that loaded is found again, under the key of the password it opened with.
        const CVantorFileDesc opened = document->GetFileDesc();
        EXPECT_EQ(IsMapped(opened), c.status == CVantorDoc::kOpenLoaded) << c.file;
        // The document must not be used after this. The variable opened is a copy of its
        // description, so the key can still be looked up.
        LeaveDocument(m_thread);
        EXPECT_FALSE(IsMapped(opened)) << c.file;
    }
}

TEST_F(VantorDocTest, AFileOfAnEarlierVersionOpensWithoutAPassword)
{
    m_folder.WriteFile("old.XML", "<merova/>");
    // The description asked for carries a password, but the document's own ends up with the empty
    // one. The two keys therefore differ, and a later lookup has to use GetFileDesc.
    CVantorDoc* document = Open(TimetableDesc(PathOf("old.XML"), L"secret"));
    EXPECT_EQ(document->GetOpenStatus(), CVantorDoc::kOpenLoaded);
    EXPECT_TRUE(document->GetFileDesc().HasEmptyPassword());
}

TEST_F(VantorDocTest, TheConstructingThreadTakesTheDocumentAndItsConnectedUsersDepartments)
{
    // Both fields are set before Open, because the departments are taken over while the document
    // is being made. The text splits at the comma into two entries.
    m_thread.m_connected = true;
    m_thread.m_departments = L"North, South";
    CVantorDoc* document = Open(TimetableDesc(PathOf("new.plorx8"), L""));
    EXPECT_EQ(m_thread.GetDocument(), document);
    EXPECT_EQ(GetCurrentDoc(), document);
    EXPECT_TRUE(document->HasAppThread(m_thread));
    EXPECT_EQ(document->GetSchool()->m_creatorDepartments.GetCount(), 2);
}

TEST_F(VantorDocTest, AReceivedContainerAlwaysMakesADocumentOfItsOwnAndLeavesTheLocalEntry)
{
    ASSERT_TRUE(WriteTimetableFile(PathOf("a.plorx8"), L"secret"));
    const CVantorFileDesc desc = TimetableDesc(PathOf("a.plorx8"), L"secret");
    CVantorDoc* local = Open(desc);
    TestAppThread serverWindow(GetCurrentThreadId());
    CDataContainerFile received;
    FillTimetable(received, L"secret");
    // Constructed directly, so no open document is searched for: the description that led to local
    // gives a second document here.
    auto remote = std::make_unique<CVantorDoc>(desc, &received);
    EXPECT_NE(remote.get(), local);
    EXPECT_EQ(remote->GetOpenStatus(), CVantorDoc::kOpenLoaded);
    EXPECT_TRUE(CVantorDoc::HasHeaderPart(*remote->GetContainer()));
    // Both documents have the same key, but the entry belongs to local. Destroying the received
    // one must leave that entry, or the next Open would load the file a second time.
    remote.reset();
    EXPECT_TRUE(IsMapped(desc));
    EXPECT_EQ(Open(desc), local);
    LeaveDocument(m_thread);
}

TEST_F(VantorDocTest, AReceivedContainerWithoutTheHeaderIsNoTimetable)
{
    CDataContainerFile received;
    FillTimetable(received, L"", L"schedule");
    // The test writes no server.plorx8, so the status comes from the received container alone.
    // That container is declared first and so outlives the document.
    CVantorDoc document(TimetableDesc(L"server.plorx8", L""), &received);
    EXPECT_EQ(document.GetOpenStatus(), CVantorDoc::kOpenNotTimetable);
}

class VantorDocModifiedTest : public VantorDocTest {
protected:
    // The reference is not an owner: it stays valid until the base fixture's destructor makes the
    // thread leave the document.
    VantorDocModifiedTest() : m_document(*Open(TimetableDesc(PathOf("new.plorx8"), L""))) {}

    // Asks the parts one by one and never kAllParts, so a modification of the institution alone
    // does not show here.
    bool AnyPartModified() const
    {
        for (int part = 0; part < CVantorDoc::kModifiedParts; ++part) {
            if (m_document.IsModified(part) != 0)
                return true;
        }
        return false;
    }

    CVantorDoc& m_document;
};

TEST_F(VantorDocModifiedTest, ClearingEveryPartClearsTheInstitutionsFlagsToo)
{
    // Every part is marked, so that a part passed over by the clearing would still show.
    for (int part = 0; part < CVantorDoc::kModifiedParts; ++part)
        m_document.MarkModified(part);
    m_document.GetSchool()->m_modified = true;
    m_document.SetModified(CVantorDoc::kAllParts, 0);
    EXPECT_FALSE(AnyPartModified());
    EXPECT_FALSE(m_document.GetSchool()->m_modified);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kAllParts), 0);
}

TEST_F(VantorDocModifiedTest, TheWholeStateSeesAModificationOfTheInstitutionAlone)
{
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kAllParts), 0);
    m_document.GetSchool()->m_modified = true;
    // No single part reports a change, so the nonzero answer for kAllParts can come only from the
    // institution's flag.
    EXPECT_FALSE(AnyPartModified());
    EXPECT_NE(m_document.IsModified(CVantorDoc::kAllParts), 0);
}

TEST_F(VantorDocModifiedTest, AFrozenPartKeepsItsStateUntilTheLastFreezeEnds)
{
    m_document.FreezeModified(CVantorDoc::kPartSchedules);
    // Freezes are counted: after two of them, the first thaw still leaves the part frozen and the
    // next mark is ignored. Only the mark after the second thaw counts.
    m_document.FreezeModified(CVantorDoc::kPartSchedules);
    m_document.MarkModified(CVantorDoc::kPartSchedules);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kPartSchedules), 0);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kAllParts), 0);
    m_document.ThawModified(CVantorDoc::kPartSchedules);
    m_document.MarkModified(CVantorDoc::kPartSchedules);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kPartSchedules), 0);
    // Other parts and the whole state are not frozen.
    m_document.MarkModified(CVantorDoc::kPartOptions);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kPartOptions), 1);
    m_document.ThawModified(CVantorDoc::kPartSchedules);
    m_document.MarkModified(CVantorDoc::kPartSchedules);
    EXPECT_EQ(m_document.IsModified(CVantorDoc::kPartSchedules), 1);
}

TEST_F(VantorDocModifiedTest, TheDayOfTheReferenceIsMarkedAndClearedWithItsPart)
{
    // The document knows this local day only through the reference passed to it, so a change of
    // the day's flag shows that the reference was followed.
    CObjPlannedDay day{CDataObj()};
    m_document.MarkModified(CVantorDoc::kPartSchedules, day.m_selfRef);
    EXPECT_TRUE(day.m_schedModified);
    m_document.SetModified(CVantorDoc::kPartSchedules, 0, day.m_selfRef);
    EXPECT_FALSE(day.m_schedModified);
}

}  // namespace
}  // namespace test
