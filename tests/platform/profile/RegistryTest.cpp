/*
 * Tests the registry calls on HKEY_CLASSES_ROOT, which draw on two sources. Ordinary keys live in
 * ClassesRoot.xml under the scratch home, while the .htm class and its open command are worked out
 * from the desktop's answer by xdg-mime and the matching .desktop file, and can't be written. Most
 * tests go through the fixture's Write and Read, which open a key, use it and close it again;
 * those about rights, sizes and handles make the calls directly. The last test checks on its own
 * how an Exec line turns into a command line.
 */
#include "platform/profile/ClassesRootStore.h"
#include "platform/profile/DesktopAssociations.h"
#include "platform/profile/Registry.h"
#include "platform/win/processes/CommandLine.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/NativeText.h"
#include "platform/win/processes/WinExec.h"
#include "tests/support/RecordingPrograms.h"
#include "tests/support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

namespace {

// The programs come first among the members because the environment's paths are built from their
// scratch folder, and they outlive it for the same reason.
class RegistryTest : public testing::Test {
protected:
    std::filesystem::path StoreFile() const { return m_programs.Scratch() / "home" / "ClassesRoot.xml"; }

    void WriteStore(const std::string& text) const
    {
        std::filesystem::create_directories(StoreFile().parent_path());
        std::ofstream(StoreFile(), std::ios::binary) << text;
    }

    std::string ReadStore() const
    {
        std::ifstream in(StoreFile(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Creates the key if needed and opens it with no more than the right to set values. The error
    // is that of the first call that failed; a null name sets the key's default value.
    static LSTATUS Write(LPCWSTR keyName, LPCWSTR name, const std::wstring& value)
    {
        HKEY key = nullptr;
        if (const LSTATUS error =
                RegCreateKeyExW(HKEY_CLASSES_ROOT, keyName, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr))
            return error;
        // Sizes are in bytes and include the terminating zero, so L"1" is passed as two wchar_t.
        const LSTATUS error = RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
            static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
        return error;
    }

    // The value as 11.104's readers take it: opened for reading, into a buffer of the size given.
    static std::optional<std::wstring> Read(LPCWSTR keyName, LPCWSTR name, LSTATUS& error, DWORD bytes = 10000)
    {
        // The reason for a failure goes into error, and the result is then empty. The key is
        // closed before the query's result is looked at, so a failed query leaves no handle open.
        HKEY key = nullptr;
        error = RegOpenKeyExW(HKEY_CLASSES_ROOT, keyName, 0, KEY_QUERY_VALUE, &key);
        if (error)
            return std::nullopt;
        std::wstring buffer(bytes / sizeof(wchar_t), L'\0');
        DWORD type = 0;
        DWORD size = bytes;
        error = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<LPBYTE>(buffer.data()), &size);
        RegCloseKey(key);
        if (error)
            return std::nullopt;
        EXPECT_EQ(type, REG_SZ);
        EXPECT_EQ(size % sizeof(wchar_t), 0u);
        // The size returned counts the terminating zero, which is dropped here: L"7" comes back as
        // two characters, of which one is kept.
        return buffer.substr(0, size / sizeof(wchar_t) - 1);
    }

    static std::optional<std::wstring> Read(LPCWSTR keyName, LPCWSTR name)
    {
        LSTATUS ignored = 0;
        return Read(keyName, name, ignored);
    }

    RecordingPrograms m_programs;
    // Both XDG variables lead into the scratch folder, so desktop entries installed on the machine
    // can't affect the results.
    ScopedEnvironment m_home{{"VANTOR_HOME", (m_programs.Scratch() / "home").c_str()},
        {"XDG_DATA_HOME", (m_programs.Scratch() / "data").c_str()},
        {"XDG_DATA_DIRS", (m_programs.Scratch() / "none").c_str()}};
};

const wchar_t* const kHelp = L"IntelliHelp";

}  // namespace

TEST_F(RegistryTest, TheHelpStoreIsReadBackByAnotherProcess)
{
    for (int page = 0; page < 10; ++page) {
        const std::wstring name = L"Page" + std::to_wstring(page);
        // Markup characters, quotes, a non-ASCII letter and a CR LF pair in one value: they must
        // survive the way into the XML file and back unchanged.
        ASSERT_EQ(Write(kHelp, name.c_str(), L"|{}+{Page " + std::to_wstring(page) + L"}+{\"<&>\" \u00e9\r\n}"), ERROR_SUCCESS);
    }
    for (const auto& [name, value] : {std::pair{L"First", L"1"}, {L"Last", L"0"}, {L"Current", L"7"}, {L"HWND", L"4242"}})
        ASSERT_EQ(Write(kHelp, name, value), ERROR_SUCCESS);
    // Overwrites the 7 written above; the child expects 3.
    ASSERT_EQ(Write(kHelp, L"Current", L"3"), ERROR_SUCCESS);

    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child has to get the values from the store. The key and the value First are also
        // asked for in another case than they were written in.
        bool same = Read(kHelp, L"Current") == L"3" && Read(kHelp, L"HWND") == L"4242" && Read(kHelp, L"first") == L"1";
        for (int page = 0; page < 10; ++page) {
            const std::wstring name = L"Page" + std::to_wstring(page);
            same = same && Read(L"intellihelp", name.c_str()) == L"|{}+{Page " + std::to_wstring(page) + L"}+{\"<&>\" \u00e9\r\n}";
        }
        // The result goes back as the exit code, and _exit keeps the child from returning into the
        // test runner and going on with the tests there.
        _exit(same ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// The same error covers a store that does not exist yet, a key without the value, and a missing
// subkey.
TEST_F(RegistryTest, WhatIsNotThereReadsAsNotFound)
{
    LSTATUS error = 0;
    EXPECT_EQ(Read(kHelp, L"Current", error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    ASSERT_EQ(Write(kHelp, L"First", L"1"), ERROR_SUCCESS);
    EXPECT_EQ(Read(kHelp, L"Current", error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Read(L"IntelliHelp\\Sub", nullptr, error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kHelp, 0, KEY_ALL_ACCESS, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"First"), ERROR_SUCCESS);
    EXPECT_EQ(RegDeleteValueW(key, L"First"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(RegCloseKey(key), ERROR_SUCCESS);
    // A closed handle is recognised as such; a second close is an error and does no harm.
    EXPECT_EQ(RegCloseKey(key), ERROR_INVALID_HANDLE);
}

TEST_F(RegistryTest, KeysAreMadeWithTheirParentsAndOpenedAgain)
{
    HKEY key = nullptr;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(HKEY_CLASSES_ROOT, L"A\\B\\C", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, &disposition),
        ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
    HKEY parent = nullptr;
    // Creating A\B\C in one call also made A and A\B, and the parent is found in another case.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"a\\b", 0, KEY_READ, &parent), ERROR_SUCCESS);
    HKEY again = nullptr;
    // Opened relative to the parent's handle, "c" is the existing key C, so the disposition
    // changes from created to opened.
    EXPECT_EQ(RegCreateKeyExW(parent, L"c", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &again, &disposition), ERROR_SUCCESS);
    EXPECT_EQ(disposition, static_cast<DWORD>(REG_OPENED_EXISTING_KEY));
    for (HKEY open : {key, parent, again})
        RegCloseKey(open);
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"A\\B\\C\\D", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
    // Bx merely begins like the existing B; names are compared whole.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L"A\\Bx", 0, KEY_READ, &key), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryTest, SizesAndRightsAreChecked)
{
    ASSERT_EQ(Write(kHelp, nullptr, L"default text"), ERROR_SUCCESS);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kHelp, 0, KEY_QUERY_VALUE, &key), ERROR_SUCCESS);
    DWORD size = 0;
    EXPECT_EQ(RegQueryValueExW(key, L"", nullptr, nullptr, nullptr, &size), ERROR_SUCCESS);
    // "default text" has 12 characters, and the terminating zero makes 13. With no buffer given,
    // the call just reports the size needed.
    EXPECT_EQ(size, 13 * sizeof(wchar_t));
    wchar_t small[4] = {};
    // The size goes both in and out. Left at the 13 characters from the call before, it would
    // claim more room than the four in small.
    size = sizeof small;
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(small), &size), ERROR_MORE_DATA);
    EXPECT_EQ(size, 13 * sizeof(wchar_t));
    const wchar_t text[] = L"x";
    // Rights are fixed when the key is opened: this handle can query but not set, and the one
    // opened next can set but not query.
    EXPECT_EQ(RegSetValueExW(key, L"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_ACCESS_DENIED);
    RegCloseKey(key);

    ASSERT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, kHelp, 0, KEY_SET_VALUE, &key), ERROR_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_ACCESS_DENIED);
    EXPECT_EQ(RegSetValueExW(key, L"v", 0, 4, reinterpret_cast<const BYTE*>(text), sizeof text), ERROR_INVALID_PARAMETER);
    // The text takes up the limit by itself, so the terminating zero added to the size below takes
    // the value past it.
    const std::wstring huge(ClassesRootStore::kMaxValueBytes / sizeof(wchar_t), L'x');
    EXPECT_EQ(RegSetValueExW(key, L"v", 0, REG_SZ, reinterpret_cast<const BYTE*>(huge.c_str()),
                  static_cast<DWORD>((huge.size() + 1) * sizeof(wchar_t))),
        ERROR_INVALID_PARAMETER);
    RegCloseKey(key);
    EXPECT_EQ(RegQueryValueExW(key, nullptr, nullptr, nullptr, nullptr, &size), ERROR_INVALID_HANDLE);
}

// A store that can't be taken whole is refused for reading and writing alike, and its bytes stay
// as they were. The cases are an unclosed document, something that is no XML, a value too long,
// too many values, and a number where this store takes texts alone.
TEST_F(RegistryTest, ADamagedStoreFailsCleanlyAndStaysAsItWas)
{
    std::string manyValues = "<profile><section name=\"IntelliHelp\">";
    // The <= makes one value more than the limit.
    for (std::size_t value = 0; value <= ClassesRootStore::kMaxValues; ++value)
        manyValues += "<text name=\"v" + std::to_string(value) + "\" value=\"\"/>";
    manyValues += "</section></profile>";
    const std::string cases[] = {
        "<profile><section name=\"IntelliHelp\"><text name=\"First\" value=\"1\"/>",
        "not a store at all \x01\xff",
        "<profile><section name=\"IntelliHelp\"><text name=\"Page0\" value=\""
            + std::string(ClassesRootStore::kMaxValueBytes, 'x') + "\"/></section></profile>",
        manyValues,
        "<profile><section name=\"IntelliHelp\"><int name=\"Current\" value=\"3\"/></section></profile>",
    };
    for (const std::string& damaged : cases) {
        WriteStore(damaged);
        LSTATUS error = 0;
        EXPECT_EQ(Read(kHelp, L"First", error), std::nullopt);
        EXPECT_EQ(error, ERROR_INVALID_DATA);
        EXPECT_EQ(Write(kHelp, L"First", L"2"), ERROR_INVALID_DATA);
        EXPECT_EQ(ReadStore(), damaged);
    }
}

TEST_F(RegistryTest, TheHtmlClassAndItsCommandAreTheDesktopBrowsers)
{
    m_programs.AddPrinter("xdg-mime", "query default text/html", "browser.desktop\n");
    std::filesystem::create_directories(m_programs.Scratch() / "data" / "applications");
    // Blanks around the equals sign are allowed, and the Exec of the later action section must not
    // be taken for that of the entry itself. The field code %u becomes %1.
    std::ofstream(m_programs.Scratch() / "data" / "applications" / "browser.desktop")
        << "[Desktop Entry]\nName=Browser\nExec = browser %u\n[Desktop Action new]\nExec=other %u\n";

    EXPECT_EQ(Read(L".htm", nullptr), L"browser.desktop");
    EXPECT_EQ(Read(L".HTML", L""), L"browser.desktop");
    EXPECT_EQ(Read(L"browser.desktop\\shell\\open\\command", nullptr), L"browser %1");
    LSTATUS error = 0;
    EXPECT_EQ(Read(L"other.desktop\\shell\\open\\command", nullptr, error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(Read(L"..\\x.desktop\\shell\\open\\command", nullptr, error), std::nullopt);
    // The class is the desktop's to decide, so writing is refused. Asking for full access fails
    // already at opening.
    EXPECT_EQ(Write(L".htm", nullptr, L"mine"), ERROR_ACCESS_DENIED);
    HKEY key = nullptr;
    EXPECT_EQ(RegOpenKeyExW(HKEY_CLASSES_ROOT, L".htm", 0, KEY_ALL_ACCESS, &key), ERROR_ACCESS_DENIED);
}

TEST_F(RegistryTest, WithoutADesktopAnswerThereIsNoHtmlClass)
{
    m_programs.AddPrinter("xdg-mime", "query default text/plain", "editor.desktop\n");
    LSTATUS error = 0;
    EXPECT_EQ(Read(L".htm", nullptr, error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
    // An answer with path parts in it is not taken as the name of a desktop entry and counts as no
    // answer.
    m_programs.AddPrinter("xdg-mime", "query default text/html", "../../evil.desktop\n");
    EXPECT_EQ(Read(L".htm", nullptr, error), std::nullopt);
    EXPECT_EQ(error, ERROR_FILE_NOT_FOUND);
}

// The fallback of the program's shell helper: the browser's command cut at "%1" and the quoted
// address appended runs the browser with the address as one argument.
TEST_F(RegistryTest, TheHtmlFallbackRunsTheBrowserWithTheAddressAsOneArgument)
{
    m_programs.AddPrinter("xdg-mime", "query default text/html", "browser.desktop\n");
    m_programs.AddRecorder("browser");
    std::filesystem::create_directories(m_programs.Scratch() / "data" / "applications");
    std::ofstream(m_programs.Scratch() / "data" / "applications" / "browser.desktop")
        << "[Desktop Entry]\nExec=browser --new-window %u\n";
    const std::optional<std::wstring> htmlClass = Read(L".htm", nullptr);
    ASSERT_TRUE(htmlClass);
    std::optional<std::wstring> command = Read((*htmlClass + L"\\shell\\open\\command").c_str(), nullptr);
    ASSERT_TRUE(command);
    // A blank, quotes and characters that a shell would act on: the browser must get them
    // unchanged in a single argument.
    const std::wstring address = L"https://example.org/a b?q=\"x\";$(id)";
    // With the command "browser --new-window %1", the part before %1 stays and the quoted address
    // takes its place.
    const std::wstring line = command->substr(0, command->find(L"%1")) + L' ' + QuoteCommandLineArgument(address);
    // WinExec reports success with a value above 31.
    EXPECT_GT(WinExec(WideToUtf8(line).c_str(), 3), 31u);
    EXPECT_EQ(m_programs.WaitForRuns(1),
        (std::vector<RecordingPrograms::ProgramRun>{{"browser", "--new-window", WideToUtf8(address)}}));
}

// Field codes for files and addresses become %1, those for icon, name and location are dropped,
// and %% is a plain percent sign. Inside quotes the escaped \$ loses its backslash, while \" keeps
// it because a Windows command line needs it there. There is no line at all for a field code
// within quotes, an unclosed quote, an unknown code, or an entry without a program.
TEST(DesktopAssociations, ExecLinesBecomeWindowsCommandLines)
{
    const struct {
        const wchar_t* exec;
        std::optional<std::wstring> line;
    } cases[] = {
        {L"browser %u", L"browser %1"},
        {L"browser %U", L"browser %1"},
        {L"\"/opt/My Browser/run\" --new-window %f", L"\"/opt/My Browser/run\" --new-window %1"},
        {L"env A=b browser %i %c %k %u", L"env A=b browser %1"},
        {L"browser \"--title=a \\\"b\\\" \\$x\" %F", L"browser \"--title=a \\\"b\\\" $x\" %1"},
        {L"browser --url=%u", L"browser --url=%1"},
        {L"browser 100%%", L"browser 100%"},
        {L"browser", L"browser"},
        {L"sh -c \"browser %u\"", std::nullopt},
        {L"browser \"unclosed %u", std::nullopt},
        {L"browser %z", std::nullopt},
        {L"%u", std::nullopt},
        {L"", std::nullopt},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CommandLineOfExec(test.exec), test.line) << test.exec;
}
