/*
 * Checks that opening a file log packs older logs into one cabinet per day and deletes just those
 * that are safely inside. The tests lay out a log folder with dated names, open the sink with a
 * fixed clock and look at the folder, the cabinet listings and an extracted file. Packing happens
 * while the sink is being opened, so the files have to be in place before OpenLog is called.
 */
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/log/UtilLog.h"
#include "tests/foundation/cabinet/CabinetTestData.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class UtilLogPackTest : public testing::Test {
protected:
    // A file sink that keeps two days, opened on 15 March 2024: opening packs the old logs.
    std::unique_ptr<CUtilLog> OpenLog()
    {
        // The 2 is the number of days kept, and the function at the end replaces the clock. In
        // SYSTEMTIME the weekday comes before the day, so the 5 is Friday and the 15 the date.
        return std::make_unique<CUtilLog>(L"Log\\", false, 2, nullptr, false,
                                          [] { return SYSTEMTIME{2024, 3, 5, 15, 10, 20, 30, 456}; });
    }

    void WriteLogs(const fs::path& folder, const std::vector<std::string>& names)
    {
        fs::create_directories(folder);
        for (const std::string& name : names)
            std::ofstream(folder / name, std::ios::binary) << "log of " << name;
    }

    static std::vector<std::string> Names(const fs::path& folder)
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        // A directory is read in no particular order, so the names are sorted for the comparison.
        std::sort(names.begin(), names.end());
        return names;
    }

    static std::vector<std::string> StoredNames(const std::string& cabinet)
    {
        std::vector<std::string> names;
        for (const CabinetListing::File& file : ReadCabinetListing(cabinet).files)
            names.push_back(file.name);
        return names;
    }

    FileTestFolder m_folder;
};

}  // namespace

TEST_F(UtilLogPackTest, OldLogsGoIntoOneCabinetPerDayAndOnlyWhatWasPackedIsDeleted)
{
    const fs::path logs = m_folder.Native("home/Log");
    // Seen from the 15th, two kept days are the 15th and the 14th, so the logs of the 12th and
    // 13th are packed. The picture is packed like the .htm files. The log from 1999 and notes.txt
    // are left alone.
    WriteLogs(logs, {"12-03-2024 (08-00-00).htm", "12-03-2024 (09-30-00).htm", "13-03-2024-09-10-11.png",
                     "14-03-2024 (23-59-59).htm", "01-01-1999 (10-00-00).htm", "notes.txt"});
    // The plain cabinet name for the 13th is taken. The older file must keep its content, and the
    // new cabinet gets "(2)".
    m_folder.WriteFile("home/Log/13-03-2024.cab", "an older cabinet");
    // A log that cannot be read is not packed, so it stays.
    fs::create_symlink(m_folder.Native("gone"), logs / "12-03-2024 (10-00-00).htm");

    const std::unique_ptr<CUtilLog> log = OpenLog();

    std::vector<std::string> left = Names(logs);
    // Opening the sink also starts a log of its own, dated the 15th, which has to go from the list
    // before comparing.
    left.erase(std::remove_if(left.begin(), left.end(), [](const std::string& name) { return name.find("15-03-2024") == 0; }),
               left.end());  // the sink's own new file
    EXPECT_EQ(left, (std::vector<std::string>{"01-01-1999 (10-00-00).htm", "12-03-2024 (10-00-00).htm",
                                              "12-03-2024.cab", "13-03-2024 (2).cab", "13-03-2024.cab",
                                              "14-03-2024 (23-59-59).htm", "notes.txt"}));
    EXPECT_EQ(m_folder.ReadFile("home/Log/13-03-2024.cab"), "an older cabinet");
    // The unreadable log of 10-00-00 is missing from the cabinet and still in the folder, while
    // the other two logs of that day were packed.
    EXPECT_EQ(StoredNames(m_folder.ReadFile("home/Log/12-03-2024.cab")),
              (std::vector<std::string>{"12-03-2024 (08-00-00).htm", "12-03-2024 (09-30-00).htm"}));
    EXPECT_EQ(StoredNames(m_folder.ReadFile("home/Log/13-03-2024 (2).cab")),
              std::vector<std::string>{"13-03-2024-09-10-11.png"});

    CUtilCabinetExtract extract(CString(), false, nullptr);
    // Unpacks one cabinet to show that it holds the contents and not just the names.
    ASSERT_TRUE(extract.ExtractFile(m_folder.Path(L"home\\Log\\12-03-2024.cab").c_str(), m_folder.Path(L"out").c_str()));
    EXPECT_EQ(m_folder.ReadFile("out/12-03-2024 (09-30-00).htm"), "log of 12-03-2024 (09-30-00).htm");
}

TEST_F(UtilLogPackTest, NothingIsDeletedWhenTheCabinetCannotBeWritten)
{
    // The cabinet library takes folders of up to 255 bytes; the log folder here is longer.
    const fs::path home = m_folder.Native(std::string(120, 'h') + "/" + std::string(120, 'o') + "/home");
    // Has to be set before the sink is opened, since the relative "Log\" is looked up below this
    // home.
    ScopedEnvironment longHome({{"VANTOR_HOME", home.c_str()}});
    const std::vector<std::string> old = {"12-03-2024 (08-00-00).htm", "13-03-2024 (08-00-00).htm"};
    WriteLogs(home / "Log", old);

    const std::unique_ptr<CUtilLog> log = OpenLog();

    for (const std::string& name : old)
        EXPECT_TRUE(fs::exists(home / "Log" / name)) << name;
    // The logs and the sink's own new file all end in .htm, so any other ending would be a
    // leftover of the failed cabinet.
    for (const std::string& name : Names(home / "Log"))
        EXPECT_EQ(fs::path(name).extension(), ".htm") << name;
}
