/*
 * Checks deleting and moving whole folder trees, with and without a list of suffixes, and above
 * all what happens to links, read-only files and names already taken. Each test builds a small
 * tree, runs DeleteFolderTree or CopyFolderTree and compares what is left with an expected
 * Listing, a sorted set of texts in which the ending of a name tells folders, links and files
 * apart. As contents are part of the listing, a file that was overwritten shows up as well as one
 * that is missing. The suffixes travel as the keys of a CMapStringToPtr whose values stay null.
 */
#include "foundation/files/UtilFolderTree.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using Listing = std::set<std::string>;

class UtilFolderTreeTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    // Everything below the folder, read natively without following links: folders end in "/", links
    // in "@" followed by where they lead, files in "=" followed by their content.
    Listing TreeOf(const char* relative) const
    {
        // Throws when the folder itself is missing, so a comparison with an empty Listing also
        // proves that the root folder is still there.
        const fs::path root = m_folder.Native(relative);
        Listing tree;
        for (const auto& entry : fs::recursive_directory_iterator(root)) {
            const std::string name = entry.path().lexically_relative(root).string();
            // Links have to be asked for first: is_directory follows a link, so a link to a folder
            // would otherwise be listed as a plain folder. The target is written relative to the
            // test folder, which gives "Link@Outside".
            if (entry.is_symlink())
                tree.insert(name + "@" + fs::read_symlink(entry.path()).lexically_relative(m_folder.Native()).string());
            else if (entry.is_directory())
                tree.insert(name + "/");
            else
                tree.insert(name + "=" + m_folder.ReadFile(std::string(relative) + "/" + name));
        }
        return tree;
    }

    // A folder "Outside" beside the tree and a link to it inside the tree at `link`.
    void LinkOutside(const char* link) const
    {
        m_folder.MakeFolder("Outside/Deep");
        m_folder.WriteFile("Outside/far.txt", "far");
        m_folder.WriteFile("Outside/Deep/deeper.pdf", "deeper");
        fs::create_directory_symlink(m_folder.Native("Outside"), m_folder.Native(link));
    }

    // Has to match what LinkOutside creates. Tests compare it with the listing of Outside
    // afterwards to show that nothing was changed through the link.
    const Listing kOutside = {"Deep/", "Deep/deeper.pdf=deeper", "far.txt=far"};

    FileTestFolder m_folder;
};

struct Ending {
    const wchar_t* path;
    bool caseSensitive;
    bool ends;
};

TEST_F(UtilFolderTreeTest, EndsWithAnyKey)
{
    CMapStringToPtr suffixes;
    suffixes[L".Pdf"] = nullptr;
    suffixes[L".xps"] = nullptr;
    // The suffix has to stand at the very end, dot included: "a.pdf.txt" merely contains it, and
    // "Pdf" lacks the dot.
    const std::vector<Ending> cases = {
        {L"a.Pdf", true, true},
        {L"a.pdf", true, false},
        {L"a.pdf", false, true},
        {L"A.XPS", false, true},
        {L"a.pdf.txt", false, false},
        {L"Pdf", false, false},
    };
    for (const Ending& c : cases)
        EXPECT_EQ(EndsWithAnyKey(c.path, &suffixes, c.caseSensitive), c.ends) << testing::PrintToString(CString(c.path));
    // Without a map no name matches here, whereas a null map given to DeleteFolderTree means that
    // files of every suffix go.
    EXPECT_FALSE(EndsWithAnyKey(L"a.Pdf", nullptr, true));
}

TEST_F(UtilFolderTreeTest, DeleteEmptiesTheTreeButKeepsReadOnlyFilesAndTheirFolders)
{
    m_folder.MakeFolder("Tree/A/B");
    m_folder.MakeFolder("Tree/Kept");
    m_folder.WriteFile("Tree/top.txt");
    m_folder.WriteFile("Tree/A/B/low.txt");
    m_folder.WriteFile("Tree/Kept/locked.txt", "locked");
    m_folder.MakeReadOnly("Tree/Kept/locked.txt");

    // The third argument makes the suffixes case-sensitive, the fourth lets the call enter
    // sub-folders. The read-only file stays and keeps its folder Kept from being removed, hence
    // false; the rest of the tree goes all the same.
    EXPECT_FALSE(DeleteFolderTree(Path(L"Tree"), nullptr, false, true));
    EXPECT_EQ(TreeOf("Tree"), (Listing{"Kept/", "Kept/locked.txt=locked"}));

    // Removed natively, after which the second run can empty the tree and returns true.
    fs::remove(m_folder.Native("Tree/Kept/locked.txt"));
    EXPECT_TRUE(DeleteFolderTree(Path(L"Tree\\"), nullptr, false, true));
    EXPECT_EQ(TreeOf("Tree"), Listing{});
}

TEST_F(UtilFolderTreeTest, DeleteWithSuffixesRemovesOnlyTheirFiles)
{
    m_folder.MakeFolder("Tree/OnlyPdf");
    m_folder.MakeFolder("Tree/Mixed");
    m_folder.WriteFile("Tree/a.Pdf");
    m_folder.WriteFile("Tree/b.pdf", "b");
    m_folder.WriteFile("Tree/OnlyPdf/c.Pdf");
    m_folder.WriteFile("Tree/Mixed/d.Pdf");
    m_folder.WriteFile("Tree/Mixed/e.txt", "e");
    CMapStringToPtr suffixes;
    suffixes[L".Pdf"] = nullptr;

    // The comparison is case-sensitive, so b.pdf stays. OnlyPdf is empty once c.Pdf has gone and
    // is removed too, while e.txt holds Mixed in place. The result is false because the tree was
    // not emptied, even though each .Pdf file is gone.
    EXPECT_FALSE(DeleteFolderTree(Path(L"Tree"), &suffixes, true, true));
    EXPECT_EQ(TreeOf("Tree"), (Listing{"Mixed/", "Mixed/e.txt=e", "b.pdf=b"}));
}

TEST_F(UtilFolderTreeTest, DeleteWithoutRecursionLeavesSubFoldersAlone)
{
    m_folder.MakeFolder("Tree/Sub");
    m_folder.WriteFile("Tree/top.txt");
    m_folder.WriteFile("Tree/Sub/inner.txt", "inner");
    LinkOutside("Tree/Link");

    // True, although the tree is not empty: without recursion the sub-folders are no part of the
    // job. A link to a folder counts as a sub-folder here and stays.
    EXPECT_TRUE(DeleteFolderTree(Path(L"Tree"), nullptr, false, false));
    EXPECT_EQ(TreeOf("Tree"), (Listing{"Link@Outside", "Sub/", "Sub/inner.txt=inner"}));
}

TEST_F(UtilFolderTreeTest, DeleteRemovesALinkToAFolderAndNeverWhatItLeadsTo)
{
    m_folder.MakeFolder("Tree/Sub");
    LinkOutside("Tree/Sub/Link");
    fs::create_symlink(m_folder.Native("Outside/far.txt"), m_folder.Native("Tree/FileLink"));

    CMapStringToPtr suffixes;
    // Outside/Deep/deeper.pdf has this suffix, so it would be lost if the call went through the
    // link.
    suffixes[L".pdf"] = nullptr;
    // With suffixes given, neither link is removed, as their names do not end in ".pdf"; the link
    // in turn keeps Sub from being empty.
    EXPECT_FALSE(DeleteFolderTree(Path(L"Tree"), &suffixes, true, true));
    EXPECT_EQ(TreeOf("Tree"), (Listing{"FileLink@Outside/far.txt", "Sub/", "Sub/Link@Outside"}));

    // Without suffixes both links go, the one to the file and the one to the folder, and Sub after
    // them. What they lead to stays as it was.
    EXPECT_TRUE(DeleteFolderTree(Path(L"Tree"), nullptr, true, true));
    EXPECT_EQ(TreeOf("Tree"), Listing{});
    EXPECT_EQ(TreeOf("Outside"), kOutside);
}

TEST_F(UtilFolderTreeTest, AnEmptyFolderTextIsRefused)
{
    // Creating a folder from an empty text counts as success, but deleting and copying refuse it,
    // for the source as well as for the target.
    EXPECT_FALSE(DeleteFolderTree(L"", nullptr, false, true));
    EXPECT_FALSE(CopyFolderTree(L"", Path(L"Target"), false, true, nullptr));
    EXPECT_FALSE(CopyFolderTree(Path(L"Source"), L"", false, true, nullptr));
}

TEST_F(UtilFolderTreeTest, CopyMovesTheTreeIntoANewTarget)
{
    m_folder.MakeFolder("Source/A/B");
    m_folder.WriteFile("Source/top.txt", "top");
    m_folder.WriteFile("Source/A/B/low.txt", "low");

    // The parent New does not exist yet and is made on the way. Everything could be moved, so the
    // source folder itself disappears as well.
    EXPECT_TRUE(CopyFolderTree(Path(L"Source"), Path(L"New\\Target"), true, false, nullptr));
    EXPECT_FALSE(fs::exists(m_folder.Native("Source")));
    EXPECT_EQ(TreeOf("New/Target"), (Listing{"A/", "A/B/", "A/B/low.txt=low", "top.txt=top"}));
}

TEST_F(UtilFolderTreeTest, CopyOverATakenNameCopiesWhenAllowedAndKeepsTheSource)
{
    // Both settings must give the same outcome, because the taken name lies in a sub-folder. The
    // trees are built anew in each round and removed at its end, so the second round does not
    // start from the leftovers of the first.
    for (const bool copyWhenMoveFails : {false, true}) {
        m_folder.MakeFolder("Source/Sub");
        m_folder.MakeFolder("Target/Sub");
        m_folder.WriteFile("Source/Sub/same.txt", "new");
        m_folder.WriteFile("Source/free.txt", "free");
        m_folder.WriteFile("Target/Sub/same.txt", "old");

        // free.txt can be moved and leaves the source. same.txt is taken in the target, so it is
        // copied over the old content and its source stays; that remainder makes the result false.
        EXPECT_FALSE(CopyFolderTree(Path(L"Source"), Path(L"Target"), true, copyWhenMoveFails, nullptr));
        // Sub-folders always copy when a move fails.
        EXPECT_EQ(TreeOf("Source"), (Listing{"Sub/", "Sub/same.txt=new"}));
        EXPECT_EQ(TreeOf("Target"), (Listing{"Sub/", "Sub/same.txt=new", "free.txt=free"})) << copyWhenMoveFails;
        fs::remove_all(m_folder.Native("Source"));
        fs::remove_all(m_folder.Native("Target"));
    }
}

TEST_F(UtilFolderTreeTest, CopyMovesALinkToAFolderAsTheLink)
{
    m_folder.MakeFolder("Source");
    m_folder.WriteFile("Source/own.txt", "own");
    LinkOutside("Source/Link");

    // The link is moved as one entry. Had it been followed, the target would list the files of
    // Outside in a real folder named Link.
    EXPECT_TRUE(CopyFolderTree(Path(L"Source"), Path(L"Target"), true, true, nullptr));
    EXPECT_EQ(TreeOf("Target"), (Listing{"Link@Outside", "own.txt=own"}));
    EXPECT_EQ(TreeOf("Outside"), kOutside);
}

TEST_F(UtilFolderTreeTest, CopyWithSuffixesMovesOnlyTheirFilesAtTheTop)
{
    m_folder.MakeFolder("Source/Sub");
    m_folder.WriteFile("Source/a.TXT", "a");
    m_folder.WriteFile("Source/b.csv", "b");
    m_folder.WriteFile("Source/Sub/c.csv", "c");
    CMapStringToPtr suffixes;
    suffixes[L".txt"] = nullptr;

    // The suffixes are compared without regard to case, so ".txt" takes a.TXT. They filter the top
    // folder alone: Sub moves with its c.csv. The b.csv left behind was never asked for and does
    // not turn the result into false.
    EXPECT_TRUE(CopyFolderTree(Path(L"Source"), Path(L"Target"), true, true, &suffixes));
    EXPECT_EQ(TreeOf("Source"), (Listing{"b.csv=b"}));
    EXPECT_EQ(TreeOf("Target"), (Listing{"Sub/", "Sub/c.csv=c", "a.TXT=a"}));
}

}  // namespace
