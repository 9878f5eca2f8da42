/*
 * Runs the resource checks over three roots, the program's, the layer's and the test data's, and
 * compares the returned faults with exact lists, order included. The vocabularies come from the
 * program's languages folder and are shared by the tests through one process-wide list. Window
 * classes have to be registered before a lint run, because a control's class counts as known only
 * then. One test compares the ids of the resource files with those registered in the process. The
 * last one draws the templates into a single PNG in the current folder.
 */
#include "controls/BaseDialog.h"
#include "platform/gdi/images/PngFile.h"
#include "platform/ui/input/Accelerators.h"
#include "platform/ui/dialogs/DialogTemplate.h"
#include "platform/ui/menus/MenuResource.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/ui/dialogs/LayerDialogTemplate.h"
#include "platform/win/Resources.h"
#include "tests/resources/ContactSheet.h"
#include "tests/resources/ResourceLint.h"
#include "tests/support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path ProgramResources()
{
    return fs::weakly_canonical(TestDataPath("../../resources"));
}

fs::path LayerResources()
{
    return fs::weakly_canonical(TestDataPath("../../platform/ui/dialogs/resources"));
}

// Every vocabulary of the program, each laid on the English one.
const std::vector<LintVocabulary>& ProgramVocabularies()
{
    // Read at the first call and kept until the process ends, so references and iterators into the
    // list stay valid across calls.
    static const std::vector<LintVocabulary> vocabularies = [] {
        const fs::path folder = ProgramResources() / "languages";
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        // A directory iterator gives its entries in no fixed order; sorting makes the vocabularies
        // come in the same order on every machine.
        std::sort(files.begin(), files.end());
        std::vector<LintVocabulary> read;
        for (const fs::path& file : files)
            read.push_back(ReadLintVocabulary(folder / "English.xml", file));
        return read;
    }();
    return vocabularies;
}

// The class that the fixtures' controls are made of, as the platform's tests register it.
void RegisterFixtureClass()
{
    // Several tests call this in one process, and registering a class name a second time fails.
    // The static keeps the result of the one registration, so later calls only check it again.
    static const bool registered = [] {
        WNDCLASS probe;
        probe.lpfnWndProc = &DefWindowProc;
        probe.lpszClassName = L"VantorDialogProbe";
        return RegisterClass(&probe) != 0;
    }();
    // A fatal assertion needs a function that returns void, which is why the helper hands no
    // result back.
    ASSERT_TRUE(registered);
}

// The classes that the program's templates name, as the start-up registers them.
void RegisterProgramClasses()
{
    static const bool registered = RegisterBaseDialogClass() != 0;
    ASSERT_TRUE(registered);
}

// Called once for each resource name; param carries the address of the vector that RegisteredIds
// fills. The name is read as one leading character followed by digits: "#61001" loses its first
// character and gives 61001. A name without digits there makes stoi throw. TRUE asks for the next
// name.
BOOL CollectResourceId(HMODULE, LPCTSTR, LPTSTR name, LONG_PTR param)
{
    reinterpret_cast<std::vector<int>*>(param)->push_back(std::stoi(std::wstring(name).substr(1)));
    return TRUE;
}

std::vector<int> RegisteredIds(LPCTSTR type)
{
    std::vector<int> ids;
    // The null module stands for the program itself. The order of the enumeration is not relied
    // on, hence the sort.
    EnumResourceNames(nullptr, type, &CollectResourceId, reinterpret_cast<LONG_PTR>(&ids));
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

TEST(ResourceLintTest, TheProgramsResourcesPass)
{
    RegisterProgramClasses();
    // With no vocabulary there would be no text to measure, and the two runs below could pass
    // without checking one.
    ASSERT_FALSE(ProgramVocabularies().empty());
    EXPECT_EQ(LintResources(ProgramResources(), ProgramVocabularies()), std::vector<std::string>{});
    EXPECT_EQ(LintResources(LayerResources(), ProgramVocabularies()), std::vector<std::string>{});
}

TEST(ResourceLintTest, TheProgramCarriesEveryFileOfItsResourceFolders)
{
    const struct {
        const char* folder;
        LPCTSTR type;
    } folders[] = {{"dialogs", RT_DIALOG}, {"menus", RT_MENU}, {"accelerators", RT_ACCELERATOR}};
    // Has to come before the ids are listed: the files of the layer's folders are expected among
    // the registered ones.
    ASSERT_TRUE(RegisterLayerResources());
    for (const auto& each : folders) {
        // The ids of both folders go into one sorted list, which is compared as a whole. A file
        // without a resource fails the test, and so does a resource without a file. Duplicates are
        // kept: an id present in both folders stands twice in the list and must be registered
        // twice to match.
        std::vector<int> carried = ResourceFileIds(ProgramResources() / each.folder);
        const std::vector<int> layers = ResourceFileIds(LayerResources() / each.folder);
        carried.insert(carried.end(), layers.begin(), layers.end());
        std::sort(carried.begin(), carried.end());
        EXPECT_EQ(RegisteredIds(each.type), carried) << each.folder;
    }
}

TEST(ResourceLintTest, TheFixturesPassButWhereTheyAreMadeToFail)
{
    RegisterFixtureClass();
    EXPECT_EQ(LintResources(TestDataPath(""), ProgramVocabularies()),
        (std::vector<std::string>{
            "dialogs/61001.xml: control 101: class VantorNoSuchClass is not known",
            "dialogs/61005.xml: not a template that the loader reads",
            "dialogs/61006.xml: not a template that the loader reads",
        }));
}

TEST(ResourceLintTest, EachFaultNamesItsFileAndItsControlOrEntry)
{
    RegisterFixtureClass();
    const std::vector<std::string> faults = LintResources(TestDataPath("lint"), ProgramVocabularies());
    // The texts too long end in the pixels that the fonts give them.
    const std::vector<std::string> expected = {
        "dialogs/62001.xml: control 5003: a second control of this id",
        "dialogs/62002.xml: control 5004: outside the dialog's 100 x 40 units",
        "dialogs/62002.xml: control 5005: outside the dialog's 100 x 40 units",
        "dialogs/62002.xml: control 5006: outside the dialog's 100 x 40 units",
        "dialogs/62004.xml: control 5005: not in its original 62003",
        "dialogs/62004.xml: control 5004: in its original 62003 but not here",
        "dialogs/62005.xml: control 2: the English text \"Cancel\" needs ",
        "dialogs/62005.xml: control 5003: the English text \"A label of many words\" needs ",
        "dialogs/62006.xml: its id is not that of its name",
        "dialogs/62008.xml: class VantorNoSuchDialog is not known",
        "dialogs/62008.xml: its original 62009 is not read",
        "dialogs/62010.xml: not a template that the loader reads",
        "dialogs/draft.xml: not named <id>.xml by an id from 1 to 65535",
        "menus/62020.xml: not a menu that the loader reads",
        "menus/62021.xml: its id is not that of its name",
        "accelerators/62030.xml: entry 3: the key of entry 1",
        "accelerators/62031.xml: not an accelerator table that the loader reads",
    };
    // The loop below indexes both lists by one counter, so a difference in length has to end the
    // test first; the message then prints all the faults found.
    ASSERT_EQ(faults.size(), expected.size()) << testing::PrintToString(faults);
    for (size_t at = 0; at < faults.size(); ++at) {
        // An expected text that ends in "needs " is compared as a prefix, and every other one must
        // match in full.
        if (expected[at].ends_with("needs "))
            EXPECT_TRUE(faults[at].starts_with(expected[at])) << faults[at];
        else
            EXPECT_EQ(faults[at], expected[at]);
    }
}

// Not a golden: the picture of every template, for a look after a change.
TEST(ResourceLintTest, EveryTemplateIsDrawnOnTheContactSheet)
{
    std::vector<ContactSheetEntry> entries;
    for (const auto& [root, label] : {std::pair(ProgramResources(), L""), std::pair(LayerResources(), L" (layer)"),
             std::pair(TestDataPath(""), L" (fixture)")}) {
        for (const int id : ResourceFileIds(root / "dialogs")) {
            // A file that gives no template is left out of the sheet. The braces evaluate their
            // parts from left to right, so the caption is read before the template is moved from.
            if (auto made = ReadLintTemplate(root, id))
                entries.push_back(ContactSheetEntry{
                    std::to_wstring(id) + (made->caption.empty() ? L"" : L" " + made->caption) + label, std::move(*made)});
        }
    }
    const auto english = std::ranges::find(ProgramVocabularies(), "English", &LintVocabulary::name);
    // The lambda below dereferences this iterator, so the English vocabulary must have been found.
    // A phrase id without a text is drawn as an empty string; otherwise the first text, the
    // default one, is taken.
    ASSERT_NE(english, ProgramVocabularies().end());
    const PixelImage sheet = DrawContactSheet(entries, [&english](int id) {
        const auto found = english->texts.find(id);
        return found == english->texts.end() ? std::wstring() : found->second.front();
    });
    const fs::path file = fs::current_path() / "dialog-templates.png";
    ASSERT_TRUE(WritePngFile(sheet, file));
    std::printf("The templates' contact sheet: %s\n", file.c_str());
    EXPECT_GT(sheet.Height(), 0);
}
