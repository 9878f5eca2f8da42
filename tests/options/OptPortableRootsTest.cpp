#include "options/export/OptPortableRoots.h"

#include "options/export/OptAccountStore.h"
#include "options/export/OptExport.h"
#include "platform/win/NativePath.h"
#include "tests/options/OptionsTestSupport.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace test {
namespace {

// The process builds its roots once, so every test here shares one data folder and one cloud folder,
// named before the first of them converts a path.
class OptPortableRootsTest : public OptionsTest {
protected:
    static void SetUpTestSuite()
    {
        s_scratch = new ScratchFolder();
        for (const char* folder : {"Data/Titles", "Database", "Outside", "OneDrive/Term", "Elsewhere/OneDrive/Term"})
            std::filesystem::create_directories(s_scratch->Path() / folder);
        s_environment = new ScopedEnvironment({{"VANTOR_HOME", Native("Data").c_str()},
                                               {"OneDriveConsumer", Native("OneDrive").c_str()},
                                               {"OneDriveCommercial", nullptr},
                                               {"UserProfile", nullptr}});
    }
    static void TearDownTestSuite()
    {
        delete s_environment;
        delete s_scratch;
    }

    static std::string Native(const char* relative) { return (s_scratch->Path() / relative).string(); }
    // The program's form of a path in the scratch folder, "Data\Titles\Top.rtf" for "Data/Titles/Top.rtf".
    static CString Path(const char* relative) { return WindowsPathFromNative(Native(relative)).c_str(); }

    static inline ScratchFolder* s_scratch = nullptr;
    static inline ScopedEnvironment* s_environment = nullptr;
};

TEST_F(OptPortableRootsTest, TitleFilesInTheRootsAreStoredRelativeAndAnythingElseResolvesToTheDefault)
{
    struct Case {
        const char* what;
        const wchar_t* stored;  // null: the path is picked
        const char* picked;
        const wchar_t* storedAs;
        const char* resolved;
    };
    const std::wstring outside(Path("Outside/Head.rtf"));
    const Case cases[] = {
        {"in the data folder", nullptr, "Data/Header.rtf", L"Header.rtf", "Data/Header.rtf"},
        {"in a sub-folder of it", nullptr, "Data/Titles/Top.rtf", L"Titles\\Top.rtf", "Data/Titles/Top.rtf"},
        {"in the cloud folder", nullptr, "OneDrive/Term/Head.rtf", L"OneDrive\\Term\\Head.rtf",
         "OneDrive/Term/Head.rtf"},
        {"beside the data folder", nullptr, "Database/Head.rtf", L"Header.rtf", "Data/Header.rtf"},
        {"in a folder that is not here", L"Gone\\Head.rtf", nullptr, nullptr, "Data/Header.rtf"},
        {"a full path of the shared file", outside.c_str(), nullptr, nullptr, "Data/Header.rtf"},
        {"a step out of the data folder", L"..\\Outside\\Head.rtf", nullptr, nullptr, "Data/Header.rtf"},
        {"a file that is not RTF", L"Titles\\Top.sh", nullptr, nullptr, "Data/Header.rtf"},
    };
    for (const Case& test : cases) {
        COptExport set;
        if (test.stored != nullptr) {
            set.m_headerFile = test.stored;
        } else {
            set.SetHeaderFile(Path(test.picked));
            EXPECT_EQ(set.GetHeaderFile(true), test.storedAs) << test.what;
        }
        EXPECT_EQ(set.GetHeaderFile(false), Path(test.resolved)) << test.what;
    }
}

TEST_F(OptPortableRootsTest, ACloudFolderNameResolvesInThatCloudFolderWhereverItLies)
{
    EXPECT_EQ(ConvertPortablePath(Path("OneDrive/Term/Head.rtf"), true), L"OneDrive\\Term\\Head.rtf");
    CStringArray folders;
    folders.Add(Path("Data") + L"\\");
    folders.Add(Path("Elsewhere/OneDrive"));
    const COptPortableRoots elsewhere(folders);
    EXPECT_EQ(elsewhere.FromStored(L"OneDrive\\Term\\Head.rtf"), Path("Elsewhere/OneDrive/Term/Head.rtf"));
    EXPECT_EQ(elsewhere.FromStored(L"onedrive\\Term\\Head.rtf"), Path("Elsewhere/OneDrive/Term/Head.rtf"));
    EXPECT_EQ(elsewhere.FromStored(L"Titles\\Top.rtf"), Path("Data/Titles/Top.rtf"));
}

TEST_F(OptPortableRootsTest, APathPickedOutsideTheRootsResolvesOnlyForTheUserWhoPickedIt)
{
    COptAccountStore mine(s_scratch->Path() / "mine.xml", L"server\ndoc\n");
    COptAccountStore theirs(s_scratch->Path() / "theirs.xml", L"server\ndoc\n");
    COptExport set;
    set.m_accounts = &mine;
    set.SetFooterFile(Path("Outside/Foot.rtf"));
    EXPECT_EQ(set.GetFooterFile(true), L"Footer.rtf");
    EXPECT_EQ(set.GetFooterFile(false), Path("Outside/Foot.rtf"));
    EXPECT_EQ(mine.Find(set.m_name, L"footer-file"), Path("Outside/Foot.rtf"));

    COptExport shared(set);
    shared.m_accounts = &theirs;
    EXPECT_EQ(shared.GetFooterFile(false), Path("Data/Footer.rtf"));
    // A later pick inside the roots travels with the document and the own one is gone.
    set.SetFooterFile(Path("Data/Titles/Foot.rtf"));
    EXPECT_EQ(set.GetFooterFile(true), L"Titles\\Foot.rtf");
    EXPECT_EQ(mine.Find(set.m_name, L"footer-file"), L"");
}

TEST_F(OptPortableRootsTest, TheRootsAreBuiltOnceUnderEightConcurrentFirstCallsOnThreads)
{
    std::vector<const COptPortableRoots*> built(8);
    std::vector<CString> stored(8);
    {
        std::vector<std::jthread> threads;
        for (std::size_t i = 0; i < built.size(); ++i)
            threads.emplace_back([&built, &stored, i] {
                stored[i] = ConvertPortablePath(Path("Data/Titles/Top.rtf"), true);
                built[i] = &COptPortableRoots::Get();
            });
    }
    for (std::size_t i = 0; i < built.size(); ++i) {
        EXPECT_EQ(built[i], built[0]) << i;
        EXPECT_EQ(stored[i], L"Titles\\Top.rtf") << i;
    }
}

}  // namespace
}  // namespace test
