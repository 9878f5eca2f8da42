/*
 * Checks the creation of folders for a path, the copying and moving of a list of files, and the
 * grouping of files into folders by their first letter. The tests work on real files in a scratch
 * folder and look at both the result and the disk, since a call that reports failure may still
 * have handled part of its list.
 */
#include "foundation/files/UtilFileMoves.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class UtilFileMovesTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }
    bool Exists(const std::string& relative) const { return fs::exists(m_folder.Native(relative)); }

    std::size_t FilesIn(const char* relative) const
    {
        // Only files directly in the folder are counted, so the letter folders made by grouping,
        // and what is in them, do not add to the count of "Export".
        std::size_t count = 0;
        for (const auto& entry : fs::directory_iterator(m_folder.Native(relative)))
            count += entry.is_regular_file() ? 1 : 0;
        return count;
    }

    FileTestFolder m_folder;
};

TEST_F(UtilFileMovesTest, CreatesTheFolderOfAPath)
{
    // What follows the last backslash is taken as a file's name and is not created; only A and A\B
    // are.
    EXPECT_TRUE(CreateFolderOfPath(Path(L"A\\B\\file.txt")));
    EXPECT_TRUE(fs::is_directory(m_folder.Native("A/B")));
    EXPECT_FALSE(Exists("A/B/file.txt"));
}

TEST_F(UtilFileMovesTest, CopiesReplaceMovesDoNotAndEveryFileIsTried)
{
    m_folder.MakeFolder("In");
    m_folder.WriteFile("In/a.txt", "new a");
    m_folder.WriteFile("In/b.txt", "new b");
    CStringArray files;
    files.Add(Path(L"In\\a.txt"));
    // The missing file stands between two good ones, to show that the files after a failure are
    // still copied although the call returns false.
    files.Add(Path(L"In\\missing.txt"));
    files.Add(Path(L"In\\b.txt"));

    EXPECT_FALSE(CopyOrMoveFilesToFolder(files, L"", false));  // not the root of the disk
    EXPECT_FALSE(CopyOrMoveFilesToFolder(files, Path(L"Out\\Deep"), false));
    EXPECT_EQ(m_folder.ReadFile("Out/Deep/a.txt"), "new a");
    EXPECT_EQ(m_folder.ReadFile("Out/Deep/b.txt"), "new b");

    files.RemoveAt(1);
    m_folder.WriteFile("Out/Deep/a.txt", "old a");
    EXPECT_TRUE(CopyOrMoveFilesToFolder(files, Path(L"Out\\Deep"), false));
    EXPECT_EQ(m_folder.ReadFile("Out/Deep/a.txt"), "new a");

    m_folder.WriteFile("Out/Deep/a.txt", "old a");
    // The target now holds "a.txt" but not "b.txt". The move must refuse the first, leaving both
    // copies of it as they are, still move the second, and return false for the whole.
    fs::remove(m_folder.Native("Out/Deep/b.txt"));
    EXPECT_FALSE(CopyOrMoveFilesToFolder(files, Path(L"Out\\Deep\\"), true));
    EXPECT_EQ(m_folder.ReadFile("Out/Deep/a.txt"), "old a");
    EXPECT_TRUE(Exists("In/a.txt"));
    EXPECT_FALSE(Exists("In/b.txt"));
    EXPECT_EQ(m_folder.ReadFile("Out/Deep/b.txt"), "new b");
}

struct Grouping {
    int files;
    int threshold;
    bool moved;
};

TEST_F(UtilFileMovesTest, GroupsFilesByInitialWhenTheirFolderHoldsMoreThanTheThreshold)
{
    // Grouping needs more files than the threshold: 101 against 100 moves them, 100 against 100
    // does not. A threshold of 0 turns grouping off, though 3 is more than 0, while -1 groups
    // whatever the count.
    const Grouping cases[] = {
        {101, 100, true},
        {100, 100, false},
        {3, 0, false},
        {3, -1, true},
    };
    for (const Grouping& c : cases) {
        m_folder.MakeFolder("Export");
        CStringArray files;
        for (int i = 0; i < c.files; ++i) {
            // Names alternate between a small and a capital initial. The small one must end up in
            // folder "A", so the letter is raised before the folder is named.
            const std::string name = (i % 2 == 0 ? "alpha " : "Beta ") + std::to_string(i) + ".pdf";
            m_folder.WriteFile("Export/" + name);
            files.Add(Path(L"Export\\") + CString(name.c_str()));
        }

        // The result is true as well when the files stay where they are: nothing to group is no
        // failure.
        EXPECT_TRUE(GroupFilesByInitial(files, c.threshold));
        const std::size_t left = c.moved ? 0 : static_cast<std::size_t>(c.files);
        EXPECT_EQ(FilesIn("Export"), left) << c.files << " files, threshold " << c.threshold;
        if (c.moved) {
            EXPECT_EQ(FilesIn("Export/A") + FilesIn("Export/B"), static_cast<std::size_t>(c.files));
            EXPECT_TRUE(Exists("Export/A/alpha 0.pdf"));
            EXPECT_TRUE(Exists("Export/B/Beta 1.pdf"));
        }
        // Files left over would be counted with those of the next row and could push it over its
        // threshold.
        fs::remove_all(m_folder.Native("Export"));
    }
}

}  // namespace
