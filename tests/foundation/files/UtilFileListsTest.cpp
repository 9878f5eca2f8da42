/*
 * Checks the listing of files in a folder tree and the orders the lists can be sorted in. Each
 * test builds a small tree, lists it into an array and compares the paths relative to the scratch
 * folder. Several start with a path already in the array, because a listing appends and a given
 * order then sorts old and new entries together. The last tests call the comparison functions
 * directly.
 */
#include "foundation/files/UtilFileLists.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class UtilFileListsTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    void WriteFileModified(const char* relative, time_t modified) const
    {
        m_folder.WriteFile(relative);
        const timespec times[2] = {{modified, 0}, {modified, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_folder.Native(relative).c_str(), times, 0), 0);
    }

    // The array's paths inside the scratch folder, relative to it.
    std::vector<CString> Relative(const CStringArray& paths) const
    {
        const CString base = Path();
        std::vector<CString> relative;
        // A path that does not start with the scratch folder is kept whole, so a stray result
        // shows up in the comparison, and bare folder names pass through unchanged.
        for (INT_PTR i = 0; i < paths.GetSize(); ++i)
            relative.push_back(paths[i].Left(base.GetLength()) == base ? paths[i].Mid(base.GetLength()) : paths[i]);
        return relative;
    }

    FileTestFolder m_folder;
};

using FileNames = std::vector<CString>;

TEST_F(UtilFileListsTest, APatternPicksTheFilesAndTheSubFoldersToEnter)
{
    m_folder.WriteFile("French.langx");
    m_folder.WriteFile("readme.txt");
    // The pattern is applied to sub folders as well. "Old.langx" matches, so it is entered and its
    // "inside.txt" is listed without matching itself; "Plain" does not match, so "German.langx" in
    // it is never reached.
    m_folder.MakeFolder("Old.langx");
    m_folder.WriteFile("Old.langx/inside.txt");
    m_folder.MakeFolder("Plain");
    m_folder.WriteFile("Plain/German.langx");

    CStringArray files;
    FindFiles(Path(), files, true, ComparePaths, L"*.langx");
    EXPECT_EQ(Relative(files), (FileNames{L"French.langx", L"Old.langx\\inside.txt"}));
}

TEST_F(UtilFileListsTest, RecursionListsEveryLevelAndSortsTheWholeArrayOnce)
{
    m_folder.MakeFolder("B/C");
    m_folder.WriteFile("z.txt");
    m_folder.WriteFile("B/y.txt");
    m_folder.WriteFile("B/C/x.txt");

    CStringArray files;
    files.Add(Path(L"a-before.txt"));
    // Without an order the earlier entry stays in front, and the files of a sub folder come before
    // those of the folder that holds it.
    FindFiles(Path(), files, true, nullptr, L"*");
    EXPECT_EQ(Relative(files), (FileNames{L"a-before.txt", L"B\\C\\x.txt", L"B\\y.txt", L"z.txt"}));

    files.RemoveAll();
    files.Add(Path(L"zz-before.txt"));
    // With an order the entry held before is sorted too: "zz-before.txt" moves from first to last.
    FindFiles(Path(), files, true, ComparePaths, L"*");
    EXPECT_EQ(Relative(files), (FileNames{L"B\\C\\x.txt", L"B\\y.txt", L"z.txt", L"zz-before.txt"}));

    files.RemoveAll();
    FindFiles(Path(), files, false, nullptr, L"*");
    EXPECT_EQ(Relative(files), (FileNames{L"z.txt"}));
}

TEST_F(UtilFileListsTest, ExcludedAndLinkedFoldersAreNotEntered)
{
    m_folder.MakeFolder("Tree/Skip");
    m_folder.MakeFolder("Outside");
    m_folder.WriteFile("Tree/Skip/hidden.txt");
    m_folder.WriteFile("Outside/far.txt");
    m_folder.WriteFile("Tree/own.txt");
    fs::create_directory_symlink(m_folder.Native("Outside"), m_folder.Native("Tree/ToOutside"));
    // This link leads back to its own parent. A search that followed it would go round through
    // Tree\Loop\Loop and list "own.txt" again and again.
    fs::create_directory_symlink(m_folder.Native("Tree"), m_folder.Native("Tree/Loop"));

    CMapStringToPtr excluded;
    // The presence of the name as a key excludes the folder; the value stored with it is null and
    // plays no part.
    excluded[L"Skip"] = nullptr;
    CStringArray files;
    FindFiles(Path(L"Tree"), files, true, ComparePaths, L"*", &excluded);
    EXPECT_EQ(Relative(files), (FileNames{L"Tree\\own.txt"}));

    CStringArray names;
    // The list of names is not a search: it includes the linked folders too, and gives names
    // without their path.
    ListSubFolderNames(Path(L"Tree\\"), names);
    EXPECT_EQ(Relative(names), (FileNames{L"Loop", L"Skip", L"ToOutside"}));
}

TEST_F(UtilFileListsTest, AnEmptyFolderTextListsNothing)
{
    CStringArray files;
    // Empty text must not be read as the current folder or the root of the disk.
    FindFiles(L"", files, false, nullptr, L"*");
    EXPECT_EQ(files.GetSize(), 0);
}

struct Ordered {
    const char* what;
    FileOrder order;
    FileNames sorted;
};

TEST_F(UtilFileListsTest, TheFourOrders)
{
    // Three files share the time 1000, so the rows for time must fall back on names. Natural order
    // compares numbers by value, which puts "item9" before "item10"; plain path order has them the
    // other way round.
    WriteFileModified("Log.2.htm", 3000);
    WriteFileModified("Log.10.htm", 1000);
    WriteFileModified("Log.1.htm", 2000);
    WriteFileModified("item9.txt", 1000);
    WriteFileModified("item10.txt", 1000);
    // Natural order keeps case: "Log" before "item".
    const std::vector<Ordered> cases = {
        {"newest first, equal times in descending natural order", CompareFilesNewestFirst,
         {L"gone.txt", L"Log.2.htm", L"Log.1.htm", L"item10.txt", L"item9.txt", L"Log.10.htm"}},
        {"oldest first, equal times in natural order", CompareFilesOldestFirst,
         {L"gone.txt", L"Log.10.htm", L"item9.txt", L"item10.txt", L"Log.1.htm", L"Log.2.htm"}},
        {"paths", ComparePaths, {L"Log.1.htm", L"Log.10.htm", L"Log.2.htm", L"gone.txt", L"item10.txt", L"item9.txt"}},
        {"number after the first dot, none counting as 0", CompareNumberAfterFirstDot,
         {L"gone.txt", L"item10.txt", L"item9.txt", L"Log.1.htm", L"Log.2.htm", L"Log.10.htm"}},
    };
    for (const Ordered& c : cases) {
        CStringArray files;
        files.Add(Path(L"gone.txt"));  // no longer on disk
        FindFiles(Path(), files, false, c.order, L"*");
        EXPECT_EQ(Relative(files), c.sorted) << c.what;
    }
}

TEST_F(UtilFileListsTest, PathsWhoseTimesCannotBeReadKeepOneOrder)
{
    for (const FileOrder order : {CompareFilesNewestFirst, CompareFilesOldestFirst}) {
        const int forward = order(Path(L"a1.txt"), Path(L"a2.txt"));
        EXPECT_NE(forward, 0);
        // Swapping the arguments must flip the sign. A comparison that gave the same answer both
        // ways would contradict itself, and a sort relying on it could not be trusted to give one
        // order.
        EXPECT_EQ(order(Path(L"a2.txt"), Path(L"a1.txt")), -forward);
    }
}

TEST_F(UtilFileListsTest, NamesWithoutADotGoInPlainOrder)
{
    // Only the dot in the file's name counts, not the one in folder "y.z": 9 is compared with 10.
    EXPECT_LT(CompareNumberAfterFirstDot(L"x\\Log.9", L"y.z\\Log.10"), 0);
    // Reading stops at the first character that is no digit, so "7z" is 7 and the two are equal.
    EXPECT_EQ(CompareNumberAfterFirstDot(L"a.7z", L"b.7"), 0);
    // The name "b" has no dot, so the texts are compared instead. Counted as 0 against 1 it would
    // have come first.
    EXPECT_GT(CompareNumberAfterFirstDot(L"x.y\\b", L"a.1"), 0);
}

}  // namespace
