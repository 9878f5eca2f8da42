/*
 * Checks the helpers that take paths apart, rebuild them, clean up file names, find free names and
 * shorten a path for display. Most of the tests are tables: a row holds an input or an already
 * built text beside the expected one, and a loop compares them. The text helpers need no files;
 * the search for a free name runs in the UniqueNameTest fixture, which has a folder of its own,
 * and the display test measures with a font in a memory canvas.
 */
#include "foundation/files/UtilPath.h"
#include "platform/gdi/DrawText.h"
#include "platform/mfc/DC.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/StringPrinter.h"
#include "tests/support/gdi/MemoryCanvas.h"
#include "tests/support/gdi/TestFonts.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A macro and not a constant, because it has to join with the string literals beside it, as in the
// last split case.
#define EMOJI L"\U0001F600"

struct SplitCase {
    const wchar_t* path;
    const wchar_t* drive;
    const wchar_t* directory;
    const wchar_t* title;
    const wchar_t* extension;
};

TEST(UtilPathTest, SplitIntoDriveDirectoryTitleAndExtension)
{
    // The rules behind the rows: the directory is never empty and becomes a single backslash where
    // the path has none, as for "File" or "C:File.txt". A drive needs a letter, so "1:" stays in
    // the directory. The extension starts at the last dot of the name and includes it; a dot in a
    // folder name does not count, ".hidden" is all extension and "name." has the extension ".".
    const SplitCase cases[] = {
        {L"C:\\Data\\File.plorx8", L"C:", L"\\Data\\", L"File", L".plorx8"},
        {L"File", L"", L"\\", L"File", L""},
        {L"\\\\server\\share\\a.b.c", L"", L"\\\\server\\share\\", L"a.b", L".c"},
        {L"C:File.txt", L"C:", L"\\", L"File", L".txt"},
        {L"C:\\Data\\", L"C:", L"\\Data\\", L"", L""},
        {L"dir/sub/x.y", L"", L"dir/sub/", L"x", L".y"},
        {L"a.b\\c", L"", L"a.b\\", L"c", L""},
        {L"\\x\\.hidden", L"", L"\\x\\", L"", L".hidden"},
        {L"\\x\\name.", L"", L"\\x\\", L"name", L"."},
        {L"1:\\x", L"", L"1:\\", L"x", L""},
        {L"", L"", L"\\", L"", L""},
        {L"\\x\\" EMOJI L".txt", L"", L"\\x\\", EMOJI, L".txt"},
    };
    for (const SplitCase& c : cases) {
        const auto what = testing::PrintToString(CString(c.path));
        CString drive, directory, title, extension;
        SplitPathParts(c.path, drive, directory, title, extension);
        EXPECT_EQ(drive, CString(c.drive)) << what;
        EXPECT_EQ(directory, CString(c.directory)) << what;
        EXPECT_EQ(title, CString(c.title)) << what;
        EXPECT_EQ(extension, CString(c.extension)) << what;

        // SplitPath and GetPathFolder return drive and directory as one text, so "C:File.txt"
        // gives the folder "C:\".
        const CString folder = CString(c.drive) + c.directory;
        CString splitFolder, splitTitle, splitExtension, splitDrive = L"untouched";
        SplitPath(c.path, splitFolder, splitTitle, splitExtension);
        EXPECT_EQ(splitDrive, CString(L"untouched")) << what;
        // The drive is optional. When asked for, it is written even if the path has none, so the
        // marker text must be gone afterwards.
        SplitPath(c.path, splitFolder, splitTitle, splitExtension, &splitDrive);
        EXPECT_EQ(splitFolder, folder) << what;
        EXPECT_EQ(splitDrive, CString(c.drive)) << what;
        EXPECT_EQ(GetPathFolder(c.path), folder) << what;
        EXPECT_EQ(GetPathFileName(c.path), CString(c.title) + c.extension) << what;
        EXPECT_EQ(GetPathFileTitle(c.path), CString(c.title)) << what;
        EXPECT_EQ(GetPathExtension(c.path), CString(c.extension)) << what;
    }
}

TEST(UtilPathTest, FileTitleCutAtTheFirstDot)
{
    EXPECT_EQ(GetPathFileTitle(L"x\\a.b.c", true), CString(L"a"));
    EXPECT_EQ(GetPathFileTitle(L"x\\a.b.c", false), CString(L"a.b"));
    // The first dot is looked for in the name alone; the one in the folder x.y does not cut
    // anything.
    EXPECT_EQ(GetPathFileTitle(L"x.y\\a", true), CString(L"a"));
}

// Holds finished texts: the functions under test run while the table is being filled, and the loop
// merely compares.
struct BuildCase {
    CString built;
    CString expected;
};

TEST(UtilPathTest, BuildersReplaceOnePart)
{
    // Bare names stay bare: "a.txt" becomes "a.pdf" without the backslash that GetPathFolder would
    // put in front. A new folder may come with or without its closing backslash, and an empty one
    // leaves the name alone. GetPathSubFolder first drops a file name, so "\opt\vantor\vantor"
    // counts as "\opt\vantor\", then adds the sub-folder with exactly one backslash on either
    // side.
    const BuildCase cases[] = {
        {ChangePathExtension(L"C:\\D\\a.txt", L".pdf"), L"C:\\D\\a.pdf"},
        {ChangePathExtension(L"C:\\D\\a.b.txt", L""), L"C:\\D\\a.b"},
        {ChangePathExtension(L"C:\\D\\a", L".pdf"), L"C:\\D\\a.pdf"},
        {ChangePathExtension(L"a.txt", L".pdf"), L"a.pdf"},
        {ChangePathFolder(L"C:\\D\\a.txt", L"\\Out"), L"\\Out\\a.txt"},
        {ChangePathFolder(L"C:\\D\\a.txt", L"\\Out\\"), L"\\Out\\a.txt"},
        {ChangePathFolder(L"a.txt", L""), L"a.txt"},
        {ChangePathFileName(L"C:\\D\\a.txt", L"b.pdf"), L"C:\\D\\b.pdf"},
        {ChangePathFileName(L"a.txt", L"b.pdf"), L"b.pdf"},
        {GetPathSubFolder(L"\\opt\\vantor\\vantor", L"\\Log"), L"\\opt\\vantor\\Log\\"},
        {GetPathSubFolder(L"\\opt\\vantor\\", L"Log\\"), L"\\opt\\vantor\\Log\\"},
        {GetPathSubFolder(L"\\opt\\vantor\\", L"Export\\Data Base"), L"\\opt\\vantor\\Export\\Data Base\\"},
        {GetPathSubFolder(L"\\opt\\vantor\\", L""), L"\\opt\\vantor\\"},
    };
    for (const BuildCase& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(UtilPathTest, DotsAndSuffixes)
{
    // CutAtLastDot treats its input as plain text, so "x.y\abc" is cut inside the folder name. The
    // suffix and prefix helpers ignore case and return the text unchanged when there is no match.
    // RemoveSuffixAndExtension works in two steps: "Report.pdf.TMP" loses ".TMP" and then ".pdf",
    // and "Report.pdf" loses its extension even though the suffix was not there. "C:\Export" is
    // shorter than the prefix with its backslash and stays whole.
    const BuildCase cases[] = {
        {CutAtLastDot(L"a.b.c"), L"a.b"},
        {CutAtLastDot(L"x.y\\abc"), L"x"},
        {CutAtLastDot(L"abc"), L"abc"},
        {RemoveSuffixNoCase(L"PlanWORKLOAD.csv", L"workload.CSV"), L"Plan"},
        {RemoveSuffixNoCase(L"Workload.csv", L"workload.csv"), L""},
        {RemoveSuffixNoCase(L"x", L"longer"), L"x"},
        {RemoveSuffixNoCase(L"abc", L""), L"abc"},
        {RemoveSuffixNoCase(L"abc", L"b"), L"abc"},
        {RemoveSuffixAndExtension(L"Report.pdf.TMP", L".tmp"), L"Report"},
        {RemoveSuffixAndExtension(L"Report.pdf", L".tmp"), L"Report"},
        {RemovePathPrefix(L"C:\\Export\\Run\\img\\a.png", L"c:\\export\\RUN\\"), L"img\\a.png"},
        {RemovePathPrefix(L"C:\\Other\\a.png", L"C:\\Export\\"), L"C:\\Other\\a.png"},
        {RemovePathPrefix(L"C:\\Export", L"C:\\Export\\"), L"C:\\Export"},
        {RemovePathPrefix(L"a.png", L""), L"a.png"},
    };
    for (const BuildCase& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

TEST(UtilPathTest, CharactersAndFolderParts)
{
    // The last character is 255 itself and still passes; the first one in the next line is 338.
    EXPECT_FALSE(HasCharAbove255(L"Caf\u00E9 \u00FF"));
    EXPECT_TRUE(HasCharAbove255(L"\u0152uvre"));
    EXPECT_TRUE(HasCharAbove255(EMOJI));
    EXPECT_FALSE(HasCharAbove255(L""));

    // A drive letter with colon and backslash counts anywhere in the text, and so does a leading
    // double backslash. A relative path or a drive without the backslash does not.
    EXPECT_TRUE(HasFolderPart(L"C:\\x"));
    EXPECT_TRUE(HasFolderPart(L"see C:\\x"));
    EXPECT_TRUE(HasFolderPart(L"\\\\server\\x"));
    EXPECT_FALSE(HasFolderPart(L"x\\y"));
    EXPECT_FALSE(HasFolderPart(L"C:x"));
}

TEST(UtilPathTest, StripTrailingBackslash)
{
    // One backslash goes per call, so "x\\" keeps one. A lone backslash is the root and stays, and
    // a forward slash is not touched.
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"\\x\\", L"\\x"}, {L"x\\\\", L"x\\"}, {L"\\", L"\\"}, {L"x", L"x"}, {L"", L""}, {L"x/", L"x/"},
    };
    for (const auto& [path, expected] : cases) {
        CString text = path;
        StripTrailingBackslash(text);
        EXPECT_EQ(text, CString(expected));
    }
}

TEST(UtilPathTest, ValidFileNames)
{
    const std::wstring longName(200, L'a');
    // One emoji more than the 150 characters allowed. Taking one element off the end drops a whole
    // emoji because a wchar_t holds it in one piece here.
    const std::wstring emojis = [] {
        std::wstring text;
        for (int i = 0; i < 151; ++i)
            text += EMOJI;
        return text;
    }();
    // In the first row the colon and the slash become dashes, each double quote becomes two
    // apostrophes, the double space shrinks to one, and the blanks and dots at both ends go.
    // Nothing may be left at all, as for ". . .", so callers must expect an empty name. The cut to
    // 150 comes before the quotes are doubled: 149 letters and a quote fill the limit, the "b" is
    // dropped, and the result has 151 characters.
    const BuildCase cases[] = {
        {MakeValidFileName(L" Plan: \"Week\"  A/B ."), L"Plan- ''Week'' A-B"},
        {MakeValidFileName(L"\\/<>:*?|"), L"--------"},
        {MakeValidFileName(L"a     b"), L"a b"},
        {MakeValidFileName(L". . ."), L""},
        {MakeValidFileName(L"...hidden.."), L"hidden"},
        {MakeValidFileName(L"Caf\u00E9 \u0152uvre"), L"Caf\u00E9 \u0152uvre"},
        {MakeValidFileName(longName.c_str()), std::wstring(150, L'a').c_str()},
        {MakeValidFileName((std::wstring(149, L'a') + L"\"b").c_str()), (std::wstring(149, L'a') + L"''").c_str()},
        {MakeValidFileName(emojis.c_str()), emojis.substr(0, emojis.size() - 1).c_str()},
    };
    for (const BuildCase& c : cases)
        EXPECT_EQ(c.built, c.expected);
}

class UniqueNameTest : public testing::Test {
protected:
    CString Path(const wchar_t* relative = L"") const { return m_folder.Path(relative).c_str(); }

    FileTestFolder m_folder;
};

TEST_F(UniqueNameTest, NumbersAfterTheTakenNames)
{
    m_folder.WriteFile("Report.pdf");
    m_folder.WriteFile("Report (2).pdf");
    // Numbering starts at 2 and takes the first free number. The next line gets (3) again, since
    // the search creates no file; the name stays free until the caller uses it.
    EXPECT_EQ(MakeUniqueFileName(Path(), L"Report", L".pdf"), Path(L"Report (3).pdf"));
    EXPECT_EQ(MakeUniquePath(Path(L"Report.pdf")), Path(L"Report (3).pdf"));
    EXPECT_EQ(MakeUniquePath(Path(L"Other.pdf")), Path(L"Other.pdf"));
}

TEST_F(UniqueNameTest, TheTakenListComparesTitles)
{
    CStringArray taken;
    taken.Add(L"\\elsewhere\\Report.xlsx");
    // Nothing is on disk in this test. The list is compared by title alone, so a report in another
    // folder with another extension still takes the name. The comparison is exact, which leaves
    // "report" free at the end.
    EXPECT_EQ(MakeUniqueFileName(Path(), L"Report", L".pdf", &taken), Path(L"Report (2).pdf"));
    taken.Add(Path(L"Report (2).txt"));
    EXPECT_EQ(MakeUniqueFileName(Path(), L"Report", L".pdf", &taken), Path(L"Report (3).pdf"));
    EXPECT_EQ(MakeUniqueFileName(Path(), L"report", L".pdf", &taken), Path(L"report.pdf"));
}

TEST_F(UniqueNameTest, FoldersTakeNamesToo)
{
    m_folder.MakeFolder("Log.htm");
    EXPECT_EQ(MakeUniqueFileName(Path(), L"Log", L".htm"), Path(L"Log (2).htm"));
}

TEST_F(UniqueNameTest, WildcardsInATitleAreNamesOnly)
{
    m_folder.WriteFile("Why.pdf");
    m_folder.WriteFile("Whyx.pdf");
    // If the title were used as a search pattern, "Why?.pdf" would find Whyx.pdf and "*.pdf" both
    // files, and a number would be added.
    EXPECT_EQ(MakeUniqueFileName(Path(), L"Why?", L".pdf"), Path(L"Why?.pdf"));
    EXPECT_EQ(MakeUniqueFileName(Path(), L"*", L".pdf"), Path(L"*.pdf"));
}

TEST_F(UniqueNameTest, FolderGetsItsBackslash)
{
    CString folder = Path();
    StripTrailingBackslash(folder);
    m_folder.WriteFile("a.txt");
    EXPECT_EQ(MakeUniqueFileName(folder, L"a", L".txt"), Path(L"a (2).txt"));
    // In a folder that does not exist no name is taken, so the first choice is returned and the
    // folder is not required.
    EXPECT_EQ(MakeUniqueFileName(Path(L"missing\\"), L"a", L".txt"), Path(L"missing\\a.txt"));
}

TEST_F(UniqueNameTest, BareNamesStayRelative)
{
    // No folder is put in front of the name. The name is an unlikely one, because a real file
    // called that would change the result.
    EXPECT_EQ(MakeUniquePath(L"vantor-no-such-file.pdf"), CString(L"vantor-no-such-file.pdf"));
    EXPECT_EQ(MakeUniqueFileName(L"", L"vantor-no-such-file", L".pdf"), CString(L"vantor-no-such-file.pdf"));
}

TEST(UtilPathTest, FileTitleInList)
{
    CStringArray list;
    list.Add(L"C:\\x\\Report.txt");
    list.Add(L"Plan");
    EXPECT_TRUE(IsFileTitleInList(L"\\y\\Report.pdf", &list));
    EXPECT_TRUE(IsFileTitleInList(L"Plan.pdf", &list));
    EXPECT_FALSE(IsFileTitleInList(L"\\y\\report.pdf", &list));
    // Just the last extension is taken off the path, which leaves "Report.txt", while the list
    // entry's title is "Report".
    EXPECT_FALSE(IsFileTitleInList(L"\\y\\Report.txt.pdf", &list));
    EXPECT_FALSE(IsFileTitleInList(L"\\y\\Report.pdf", nullptr));
}

}  // namespace

// In a monospaced font of the context: the folders from the middle go for a narrower width, and a
// path longer than 259 characters is shortened from its first 259.
TEST(UtilPathTest, APathForDisplayFitsTheWidthInTheContextsFont)
{
    const MemoryCanvas canvas(8, 8);
    const SelectedFont font(canvas.Dc(), L"DejaVu Sans Mono", -12);
    CDC* const dc = CDC::FromHandle(canvas.Dc());
    RECT x{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing and stores the extent in the rectangle. In a monospaced
    // font this one width serves for all characters, so the limits below can be given as character
    // counts.
    DrawTextW(canvas.Dc(), L"x", 1, &x, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    const int advance = x.right;
    ASSERT_GT(advance, 0);

    const CString path = L"\\home\\teacher\\Schools\\North\\plan.xml";
    // The path has 36 characters and just fits. With room for 20, "\home\...\plan.xml" takes 18,
    // while keeping "teacher" as well would need 26. A negative width leaves nothing.
    EXPECT_EQ(CompactPathForDisplay(path, dc, 36 * advance), path);
    EXPECT_EQ(CompactPathForDisplay(path, dc, 20 * advance), CString(L"\\home\\...\\plan.xml"));
    EXPECT_EQ(CompactPathForDisplay(path, dc, -5), CString());

    const CString folder = std::wstring(250, L'f').c_str();
    const CString name = std::wstring(60, L'n').c_str();
    // 1 + 250 + 1 + 60 + 4 = 316 characters. The first 259 end after seven letters of the name, so
    // the extension is already lost before any folder is replaced by dots.
    const CString longPath = L"\\" + folder + L"\\" + name + L".txt";
    ASSERT_GT(longPath.GetLength(), 259);
    EXPECT_EQ(CompactPathForDisplay(longPath, dc, 1000 * advance), longPath.Left(259));
    EXPECT_EQ(CompactPathForDisplay(longPath, dc, 40 * advance), L"\\...\\" + name.Left(7));
}
