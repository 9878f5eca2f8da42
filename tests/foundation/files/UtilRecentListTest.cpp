/*
 * Checks the list of recently used paths, both in memory and in the application's profile, where
 * each entry is one numbered text value. The fixture owns a CWinApp with a registry key, and the
 * list reaches it without being handed a pointer; the last test runs without one. Entries are put
 * in with AddToTop or by index, written by SaveToProfile and read by LoadFromProfile, and the
 * tests look at the stored text as well as at the entries. A list has a fixed number of entries,
 * and those with an empty path are free.
 */
#include "foundation/files/UtilRecentList.h"
#include "platform/mfc/WinApp.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr const wchar_t* kSection = L"Recent Servers";

// Section and key pattern must agree with those in StoredValue, which reads the same values
// directly.
CUtilRecentList MakeList(int capacity = 10)
{
    return CUtilRecentList(kSection, L"Server%d", capacity);
}

class UtilRecentListTest : public testing::Test {
protected:
    UtilRecentListTest() { m_app.SetRegistryKey(L"Vantor"); }

    CString StoredValue(int number)
    {
        CString key;
        key.Format(L"Server%d", number);
        // The default text tells a value that was never written from one that was stored empty.
        return m_app.GetProfileString(kSection, key, L"(missing)");
    }

    static std::vector<CString> Paths(const CUtilRecentList& list)
    {
        std::vector<CString> paths;
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            paths.push_back(list[i].m_path);
        return paths;
    }

    // Declared before the application, so the folder exists first and is removed last.
    FileTestFolder m_folder;
    CWinApp m_app{L"RecentListTest"};
};

TEST_F(UtilRecentListTest, AddToTopMovesAKnownPathUpAndDropsTheLastOtherwise)
{
    CUtilRecentList list = MakeList();
    // Added from last to first, as each path goes to the top; afterwards "a" leads and all ten
    // entries are in use.
    for (const wchar_t* path : {L"j", L"i", L"h", L"g", L"f", L"e", L"d", L"c", L"b", L"a"})
        list.AddToTop(CUtilRecentFile(path, false));
    ASSERT_EQ(Paths(list), (std::vector<CString>{L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i", L"j"}));

    // The list is full, so the new path pushes out "j" at the end.
    list.AddToTop(CUtilRecentFile(L"new", true));
    EXPECT_EQ(Paths(list), (std::vector<CString>{L"new", L"a", L"b", L"c", L"d", L"e", L"f", L"g", L"h", L"i"}));
    EXPECT_TRUE(list[0].m_mark);

    // Entry 4 is "d". It is already known, so it moves up and nothing is dropped. The argument is
    // an element of the very list being reordered.
    list.AddToTop(list[4]);
    EXPECT_EQ(Paths(list), (std::vector<CString>{L"d", L"new", L"a", L"b", L"c", L"e", L"f", L"g", L"h", L"i"}));

    // Paths are compared exactly.
    list.AddToTop(CUtilRecentFile(L"D", false));
    EXPECT_EQ(Paths(list), (std::vector<CString>{L"D", L"d", L"new", L"a", L"b", L"c", L"e", L"f", L"g", L"h"}));
}

TEST_F(UtilRecentListTest, SavingClosesUpFreeEntriesAndClearsTheRest)
{
    CUtilRecentList list = MakeList();
    // Entry 1 stays free between the two, and saving must not leave a gap: "third" is stored under
    // number 1.
    list[0].SetPath(L"first");
    list[2].SetPath(L"third");
    m_app.WriteProfileString(kSection, L"Server5", L"stale");
    list.SaveToProfile();
    EXPECT_EQ(StoredValue(0), CString(L"first"));
    EXPECT_EQ(StoredValue(1), CString(L"third"));
    // Unused numbers are overwritten with empty texts, the stale Server5 among them. Numbers from
    // the capacity on are not touched.
    for (int n = 2; n < 10; ++n)
        EXPECT_EQ(StoredValue(n), CString()) << n;
    EXPECT_EQ(StoredValue(10), CString(L"(missing)"));
}

// An entry and its stored form.
struct Stored {
    const wchar_t* text;
    const wchar_t* path;
    bool mark;
    const wchar_t* note;
};

void ExpectEntry(const CUtilRecentFile& entry, const Stored& stored)
{
    const std::string what = testing::PrintToString(CString(stored.text));
    EXPECT_EQ(entry.m_path, CString(stored.path)) << what;
    EXPECT_EQ(entry.m_mark, stored.mark) << what;
    EXPECT_EQ(entry.m_note, CString(stored.note)) << what;
}

TEST_F(UtilRecentListTest, EveryPathMarkAndNoteReadsBackAsSaved)
{
    // The stored text is the path, a "*" if marked, then "?" and the note if there is one. Inside
    // the path the characters "?", "*" and "|" get a "|" in front, so "star|**" is the name
    // "star*" with a mark, and "star|*?n" is the same name without a mark and with the note "n".
    // The note comes last and needs no escapes.
    const std::vector<Stored> cases = {
        {L"\\data\\plan.plorx8*?Lower School", L"\\data\\plan.plorx8", true, L"Lower School"},
        {L"\\data\\plan.plorx8?a?b*c|", L"\\data\\plan.plorx8", false, L"a?b*c|"},
        {L"\\home\\u\\what|?.plorx8", L"\\home\\u\\what?.plorx8", false, L""},
        {L"\\home\\u\\star|**", L"\\home\\u\\star*", true, L""},
        {L"\\home\\u\\star|*?n", L"\\home\\u\\star*", false, L"n"},
        {L"\\home\\u\\a||b||", L"\\home\\u\\a|b|", false, L""},
        {L"host\n4000\nuser", L"host\n4000\nuser", false, L""},
    };
    for (const Stored& c : cases) {
        CUtilRecentList saved = MakeList();
        CUtilRecentFile entry(c.path, c.mark);
        entry.m_note = c.note;
        saved.AddToTop(entry);
        saved.SaveToProfile();
        EXPECT_EQ(StoredValue(0), CString(c.text));

        // A second list, so that what is compared can have come from nowhere but the profile.
        CUtilRecentList loaded = MakeList();
        loaded.LoadFromProfile();
        ExpectEntry(loaded[0], c);
        EXPECT_EQ(loaded[1].m_path, CString());
    }
}

TEST_F(UtilRecentListTest, ValuesStoredWithoutEscapesReadAsBefore)
{
    // A "|" before an ordinary character stands for itself, as in "us|er". The first "?" ends the
    // path, and later ones belong to the note together with any "*".
    const std::vector<Stored> cases = {
        {L"C:\\Data\\plan.plorx8*?Lower School", L"C:\\Data\\plan.plorx8", true, L"Lower School"},
        {L"C:\\Data\\plan.plorx8?only a note", L"C:\\Data\\plan.plorx8", false, L"only a note"},
        {L"plan?note?with*marks", L"plan", false, L"note?with*marks"},
        {L"host\n4000\nus|er*", L"host\n4000\nus|er", true, L""},
        {L"", L"", false, L""},
    };
    for (const Stored& c : cases) {
        m_app.WriteProfileString(kSection, L"Server0", c.text);
        CUtilRecentList list = MakeList();
        list.LoadFromProfile();
        ExpectEntry(list[0], c);
    }
}

TEST_F(UtilRecentListTest, AMissingSectionReadsAsFreeEntries)
{
    CUtilRecentList list(L"Recent Files", L"DataFile%d", 100);
    // Loading replaces what the list held, so this entry must be free again afterwards.
    list[3].SetPath(L"kept until loaded");
    list.LoadFromProfile();
    EXPECT_EQ(list.GetSize(), 100);
    EXPECT_EQ(Paths(list), std::vector<CString>(100));
}

TEST_F(UtilRecentListTest, PathsAndNotesAreFoundByExactPath)
{
    CUtilRecentList list = MakeList();
    list.AddToTop(CUtilRecentFile(L"plan", true));
    list.AddToTop(CUtilRecentFile(L"other", false));

    EXPECT_TRUE(list.SetNote(L"plan", L"Upper School"));
    EXPECT_FALSE(list.SetNote(L"Plan", L"lost"));
    EXPECT_EQ(list.GetNote(L"plan"), CString(L"Upper School"));
    EXPECT_EQ(list.GetNote(L"PLAN"), CString());

    // The entry keeps its place, but mark and note belonged to the old path and are cleared.
    list.ReplacePath(L"plan", L"renamed");
    EXPECT_EQ(list[1].m_path, CString(L"renamed"));
    EXPECT_FALSE(list[1].m_mark);
    EXPECT_EQ(list[1].m_note, CString());
    EXPECT_EQ(list[0].m_path, CString(L"other"));
}

TEST(UtilRecentListAloneTest, WithoutAnApplicationOrRoomNothingHappens)
{
    // No CWinApp object is created in this test. Saving and loading then do nothing, so the entry
    // survives the load that would otherwise have replaced it.
    CUtilRecentList list = MakeList(1);
    list[0].SetPath(L"kept");
    list.SaveToProfile();
    list.LoadFromProfile();
    EXPECT_EQ(list[0].m_path, CString(L"kept"));

    CUtilRecentList none = MakeList(0);
    // With a capacity of zero there is no entry to write to, and the list must not grow.
    none.AddToTop(CUtilRecentFile(L"nowhere", false));
    EXPECT_EQ(none.GetSize(), 0);
}

}  // namespace
