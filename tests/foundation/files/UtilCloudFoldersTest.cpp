/*
 * Checks the search for the local folders of OneDrive and Google Drive. The fixture builds a
 * scratch profile and points the environment variables at it, so the results do not depend on the
 * machine's own folders. OneDrive is found through two variables, Google Drive through the names
 * of the profile's sub folders. The searches append to the caller's array, while the look-ups by
 * index run a search of their own.
 */
#include "foundation/files/UtilCloudFolders.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::vector<CString> Listed(const CStringArray& folders)
{
    std::vector<CString> listed;
    for (INT_PTR index = 0; index < folders.GetSize(); ++index)
        listed.push_back(folders[index]);
    return listed;
}

// A scratch profile and the two OneDrive folders, of which the variables name what each test sets.
class UtilCloudFoldersTest : public testing::Test {
protected:
    UtilCloudFoldersTest()
    {
        m_folder.MakeFolder("profile");
        m_folder.MakeFolder("Personal");
        m_folder.MakeFolder("Work");
    }

    // The variable's value: the native path the system would hold.
    std::string Native(const char* relative) const { return m_folder.Native(relative).string(); }
    CString Path(const wchar_t* relative) const { return m_folder.Path(relative).c_str(); }

    // The order of these three members matters: the profile's path is made from the folder, and
    // the environment takes a pointer into the profile's string. Members are initialised in the
    // order of declaration, so moving one up would use another before it is constructed.
    FileTestFolder m_folder;
    std::string m_profile = Native("profile");
    ScopedEnvironment m_environment{
        {"UserProfile", m_profile.c_str()}, {"OneDriveConsumer", nullptr}, {"OneDriveCommercial", nullptr}};
};

TEST_F(UtilCloudFoldersTest, OneDriveTakesTheVariablesThatNameExistingFoldersPersonalFirst)
{
    const std::string personal = Native("Personal");
    // The slash at the end checks that a separator already there is not doubled: the expected path
    // is "Work\", just as "Personal" without one becomes "Personal\".
    const std::string work = Native("Work") + "/";
    const std::string missing = Native("Deleted");
    const struct {
        const char* name;
        const char* consumer;
        const char* commercial;
        std::vector<CString> found;
    } cases[] = {
        {"personal only, its backslash added", personal.c_str(), nullptr, {Path(L"Personal\\")}},
        {"both", personal.c_str(), work.c_str(), {Path(L"Personal\\"), Path(L"Work\\")}},
        {"a deleted folder gives nothing", missing.c_str(), work.c_str(), {Path(L"Work\\")}},
        {"empty and unset", "", nullptr, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        ScopedEnvironment variables{{"OneDriveConsumer", test.consumer}, {"OneDriveCommercial", test.commercial}};
        CStringArray folders;
        EXPECT_EQ(GetOneDriveFolders(folders), static_cast<int>(test.found.size()));
        EXPECT_EQ(Listed(folders), test.found);
        // The count is the array's, what it held before included.
        CStringArray held;
        // With one entry held before and both variables naming folders, the result is 3, not 2.
        // The Google Drive search differs: it returns only what it appended.
        held.Add(L"\\earlier\\");
        EXPECT_EQ(GetOneDriveFolders(held), static_cast<int>(test.found.size()) + 1);
    }
}

TEST_F(UtilCloudFoldersTest, GoogleDriveTakesTheProfilesSubFoldersThatBeginWithTheWords)
{
    // Two of the five match. Case is ignored and more text may follow the words, but "My Google
    // Drive" has them in the wrong place and "Google" is too short.
    for (const char* name : {"Google Drive", "google drive (me@example.org)", "My Google Drive", "Google", "Other"})
        m_folder.MakeFolder(std::string("profile/") + name);
    // A file whose name begins with the words must not be taken for a folder.
    m_folder.WriteFile("profile/Google Drive.txt");
    CStringArray folders;
    folders.Add(L"\\earlier\\");
    EXPECT_EQ(GetGoogleDriveFolders(folders), 2) << "the count is of the folders appended";
    std::vector<CString> listed = Listed(folders);
    // A directory is read in no fixed order, so the folders found are sorted before comparing. The
    // first entry stays out of the sort, which also checks that the earlier content is still at
    // the front. Capital "G" sorts before small "g".
    std::sort(listed.begin() + 1, listed.end());
    EXPECT_EQ(listed, (std::vector<CString>{L"\\earlier\\", Path(L"profile\\Google Drive\\"),
                          Path(L"profile\\google drive (me@example.org)\\")}));
}

TEST_F(UtilCloudFoldersTest, AProfileThatNamesNoFolderGivesNoGoogleDrive)
{
    // An empty profile is no folder, not the current one.
    m_folder.MakeFolder("profile/Google Drive");
    const std::filesystem::path before = std::filesystem::current_path();
    // The current folder now has a "Google Drive" in it, so a search that read an empty profile as
    // the current folder would find one and fail here.
    std::filesystem::current_path(m_folder.Native("profile"));
    for (const char* profile : {"", "/no/such/profile"}) {
        SCOPED_TRACE(profile);
        ScopedEnvironment variables{{"UserProfile", profile}};
        CStringArray folders;
        EXPECT_EQ(GetGoogleDriveFolders(folders), 0);
        EXPECT_EQ(folders.GetSize(), 0);
    }
    // The current folder belongs to the whole process, so it is put back for the tests that
    // follow. The checks above are EXPECTs, which do not leave the test early and skip this line.
    std::filesystem::current_path(before);
}

TEST_F(UtilCloudFoldersTest, TheCountSearchesOneDriveFirstAndTheLookUpsSearchAfresh)
{
    m_folder.MakeFolder("profile/Google Drive");
    const std::string personal = Native("Personal");
    ScopedEnvironment variables{{"OneDriveConsumer", personal.c_str()}};
    CStringArray folders;
    EXPECT_EQ(GetCloudFolderCount(folders), 2);
    EXPECT_EQ(Listed(folders), (std::vector<CString>{Path(L"Personal\\"), Path(L"profile\\Google Drive\\")}));

    EXPECT_EQ(GetOneDriveFolder(0), Path(L"Personal\\"));
    // An index past the end or below zero gives an empty string, so a caller can count up from 0
    // until nothing comes back.
    EXPECT_EQ(GetOneDriveFolder(1), CString());
    EXPECT_EQ(GetOneDriveFolder(-1), CString());
    EXPECT_EQ(GetGoogleDriveFolder(0), Path(L"profile\\Google Drive\\"));
    EXPECT_EQ(GetGoogleDriveFolder(1), CString());
    m_folder.MakeFolder("profile/Google Drive 2");
    // Only that something is found can be checked: which of the two folders has index 1 depends on
    // the order in which the directory is read.
    EXPECT_FALSE(GetGoogleDriveFolder(1).IsEmpty()) << "a fresh search sees the new folder";
}

}  // namespace
