/*
 * Checks how a file descriptor gets its password and name when the program has to ask the user for
 * them. ScriptedDialogs registers itself as the program's dialogs, records each question and
 * answers from two optional values, so a test sets an answer, calls AskFilePassword or
 * AskFileName, and compares the recorded question, the returned answer and the descriptor. The
 * fixture writes small files whose names and first bytes decide whether a question is needed. An
 * accepted entry reaches the descriptor as a digest with the entry's length, while a cancel leaves
 * both as they were.
 */
#include "app/VantorFilePassword.h"

#include "document/VantorFileDesc.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace test {
namespace {

// The dialogs answer as the test scripts them: an entry, or a cancel while none is given.
class ScriptedDialogs final : public CVantorPasswordDialogs {
public:
    // The registration is a plain pointer to this object, so the destructor has to take it out
    // again before the object is gone.
    ScriptedDialogs() { SetPasswordDialogs(this); }
    ~ScriptedDialogs() { SetPasswordDialogs(nullptr); }
    // A copy's destructor would clear the registration while the original is still in use.
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // Records the question even when the answer is a cancel, and leaves the caller's password
    // untouched then. An m_password that holds an empty string is a confirmed empty entry, which
    // differs from one that holds nothing.
    bool AskPassword(const PasswordQuestion& question, CString& password) override
    {
        m_passwordQuestions.push_back(question);
        if (m_password)
            password = *m_password;
        return m_password.has_value();
    }
    // Only m_name decides between confirming and cancelling. A confirmed name without a scripted
    // password comes back with an empty one.
    bool AskFileName(const FileNameQuestion& question, CString& name, CString& password) override
    {
        m_nameQuestions.push_back(question);
        if (!m_name)
            return false;
        name = *m_name;
        password = m_password.value_or(CString());
        return true;
    }

    std::optional<CString> m_password;
    std::optional<CString> m_name;
    std::vector<PasswordQuestion> m_passwordQuestions;
    std::vector<FileNameQuestion> m_nameQuestions;
};

class FilePasswordTest : public testing::Test {
protected:
    FilePasswordTest()
    {
        m_folder.WriteFile("old.XML", "<x/>");
        m_folder.WriteFile("old.grelox7", "<x/>");
        // The length is passed because the text holds zero bytes: without it the string would end
        // after the first byte. This header and the next differ only in their eighth byte, 1 for a
        // file stored without a password and 0 for a protected one.
        m_folder.WriteFile("open.plorx8", std::string("\x08\0\0\0\0\0\0\x01", 8));
        m_folder.WriteFile("protected.plorx8", std::string("\x08\0\0\0\0\0\0\0", 8));
        // One byte short of the eight that the other two containers have, so the file counts as
        // unreadable.
        m_folder.WriteFile("short.plorx8", std::string("\x08\0\0\0\0\0\0", 7));
    }
    // The length starts at -1, which no entry can produce, so a test can tell an untouched
    // descriptor from one given an empty password.
    CVantorFileDesc Desc(const wchar_t* name) const { return CVantorFileDesc(m_folder.Path(name).c_str(), L"", -1); }

    FileTestFolder m_folder;
    CWinApp m_app{L"FilePasswordTest"};
    EnglishVocabulary m_vocabulary{m_app};
    // Last of the members, so it is destroyed first and unregisters while the vocabulary and the
    // application still exist.
    ScriptedDialogs m_dialogs;
};

TEST_F(FilePasswordTest, ThePasswordStepAsksOnlyForTheFilesThatMayCarryAPassword)
{
    const CString emptyDigest = GetPasswordDigest(CString());
    // The new-file flag outranks both the header and the extension: open.plorx8 is asked about
    // although it has no password, and new.xml although no such file exists. A retry asks again
    // for a container but still not for a legacy file.
    const struct {
        const char* name;
        const wchar_t* file;
        bool newFile;
        bool retry;
        bool asked;
        bool readable;
        bool accepted;
        const wchar_t* prompt;  // null when nothing is asked
    } cases[] = {
        {"a legacy XML file in capitals", L"old.XML", false, false, false, true, true, nullptr},
        {"a legacy file of the seventh format", L"old.grelox7", false, false, false, true, true, nullptr},
        {"a legacy file asked again", L"old.XML", false, true, false, true, true, nullptr},
        {"a container stored without a password", L"open.plorx8", false, false, false, true, true, nullptr},
        {"the same again after a wrong password", L"open.plorx8", false, true, true, true, true,
            L"Please enter the file's password."},
        {"a protected container", L"protected.plorx8", false, false, true, true, true,
            L"Please enter the file's password."},
        {"a new file whatever its header says", L"open.plorx8", true, false, true, true, true,
            L"Please enter a password for the new file. The file will be encrypted using this password."},
        {"a new legacy file", L"new.xml", true, false, true, true, true,
            L"Please enter a password for the new file. The file will be encrypted using this password."},
        {"a file of seven bytes", L"short.plorx8", false, false, false, false, false, nullptr},
        {"a file that is not there", L"missing.plorx8", false, false, false, false, false, nullptr},
    };
    // Seven characters, which is the length expected in the descriptor below.
    m_dialogs.m_password = L"secret1";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorded questions pile up over the rows, so they are cleared for the count below to
        // be that of one row.
        m_dialogs.m_passwordQuestions.clear();
        CVantorFileDesc desc = Desc(c.file);
        const CVantorPasswordAnswer answer = AskFilePassword(desc, c.newFile, c.retry);
        EXPECT_EQ(answer.asked, c.asked);
        EXPECT_EQ(answer.readable, c.readable);
        EXPECT_EQ(answer.accepted, c.accepted);
        // An ASSERT, because the block below reads element 0.
        ASSERT_EQ(m_dialogs.m_passwordQuestions.size(), c.prompt ? 1u : 0u);
        if (c.prompt) {
            const auto& question = m_dialogs.m_passwordQuestions[0];
            EXPECT_EQ(question.prompt, c.prompt);
            EXPECT_EQ(question.newFile, c.newFile);
            EXPECT_EQ(question.retry, c.retry);
            EXPECT_FALSE(question.strong) << "no path needs a strong password";
            EXPECT_EQ(desc.m_strPassword, GetPasswordDigest(L"secret1"));
            EXPECT_EQ(desc.m_nPasswordLength, 7);
        } else if (c.accepted) {
            EXPECT_EQ(desc.m_strPassword, emptyDigest);
            EXPECT_EQ(desc.m_nPasswordLength, 0);
        } else {
            EXPECT_EQ(desc.m_strPassword, L"") << "an unreadable file is left as it was";
        }
    }
}

TEST_F(FilePasswordTest, TheQuestionNamesTheFilesTitleAndAnEmptyEntryGivesAFileWithoutPassword)
{
    // A confirmed empty entry, not a cancel.
    m_dialogs.m_password = L"";
    CVantorFileDesc desc = Desc(L"protected.plorx8");
    // The path goes in with its folder and extension, and the question shows only "protected".
    EXPECT_TRUE(AskFilePassword(desc, true, false).accepted);
    ASSERT_EQ(m_dialogs.m_passwordQuestions.size(), 1u);
    EXPECT_EQ(m_dialogs.m_passwordQuestions[0].fileTitle, L"protected");
    EXPECT_TRUE(desc.HasEmptyPassword());
    EXPECT_EQ(desc.m_nPasswordLength, 0);
}

TEST_F(FilePasswordTest, ACancelLeavesTheDescriptorAsItWas)
{
    for (const bool newFile : {false, true}) {
        // A new descriptor for each round, so the second cannot pass on what the first left
        // behind.
        CVantorFileDesc desc = Desc(L"protected.plorx8");
        desc.m_strPassword = L"kept";
        const CVantorPasswordAnswer answer = AskFilePassword(desc, newFile, false);
        EXPECT_FALSE(answer.accepted);
        EXPECT_TRUE(answer.asked);
        EXPECT_TRUE(answer.readable) << "a cancel, not an unreadable file";
        EXPECT_EQ(desc.m_strPassword, L"kept");
        // Still the -1 that Desc set.
        EXPECT_EQ(desc.m_nPasswordLength, -1);
    }
}

TEST_F(FilePasswordTest, WithoutTheDialogsTheFirstQuestionTakesTheEmptyEntryAndARetryEndsAsACancel)
{
    // Takes the fixture's dialogs out for this test. Their destructor later sets the same null
    // pointer again.
    SetPasswordDialogs(nullptr);
    CVantorFileDesc desc = Desc(L"protected.plorx8");
    const CVantorPasswordAnswer first = AskFilePassword(desc, false, false);
    EXPECT_TRUE(first.accepted);
    EXPECT_TRUE(first.asked);
    EXPECT_TRUE(desc.HasEmptyPassword());
    // A marker in place of the first answer's digest, so that a write by the retry would show.
    desc.m_strPassword = L"kept";
    const CVantorPasswordAnswer again = AskFilePassword(desc, false, true);
    EXPECT_FALSE(again.accepted);
    EXPECT_TRUE(again.readable);
    EXPECT_EQ(desc.m_strPassword, L"kept") << "a cancel leaves the descriptor";
    CVantorFileDesc legacy = Desc(L"old.XML");
    // A legacy file needs no question, so missing dialogs make no difference to it.
    EXPECT_TRUE(AskFilePassword(legacy, false, false).accepted);
}

TEST_F(FilePasswordTest, TheFileNameQuestionSetsTheNameAndThePasswordOnlyWhenConfirmed)
{
    CVantorFileDesc desc(L"Folder\\Old.plorx8", L"digest", 6);
    // No name is scripted yet, so the dialog cancels.
    EXPECT_FALSE(AskFileName(desc, true, L"Folder\\"));
    EXPECT_EQ(desc.m_strPath, L"Folder\\Old.plorx8");
    EXPECT_EQ(desc.m_strPassword, L"digest");

    m_dialogs.m_name = L"Folder\\New.plorx8";
    m_dialogs.m_password = L"pw";
    EXPECT_TRUE(AskFileName(desc, false, L"Folder\\"));
    EXPECT_EQ(desc.m_strPath, L"Folder\\New.plorx8");
    EXPECT_EQ(desc.m_strPassword, L"digest") << "without the password fields the password stays";
    EXPECT_TRUE(AskFileName(desc, true, L"Folder\\"));
    EXPECT_EQ(desc.m_strPassword, GetPasswordDigest(L"pw"));
    EXPECT_EQ(desc.m_nPasswordLength, 2);
    // The cancelled question counts too: index 0 is the cancel, 1 the question without password
    // fields and 2 the one with them.
    ASSERT_EQ(m_dialogs.m_nameQuestions.size(), 3u);
    // The name offered is the third argument, not the descriptor's present path.
    EXPECT_EQ(m_dialogs.m_nameQuestions[2].name, L"Folder\\");
    EXPECT_TRUE(m_dialogs.m_nameQuestions[2].withPassword);
    EXPECT_FALSE(m_dialogs.m_nameQuestions[1].withPassword);
    EXPECT_FALSE(m_dialogs.m_nameQuestions[2].strong);
}

TEST(StrongPasswordTest, AStrongPasswordHasSixCharactersWithADigitAndAnotherCharacter)
{
    // Each failing row misses one condition: "ab12c" has five characters, "123456" only digits and
    // "abcdef" no digit. "12-3.4" passes because punctuation counts as the other character.
    const struct {
        const wchar_t* password;
        bool strong;
    } cases[] = {
        {L"ab12c", false}, {L"123456", false}, {L"abcdef", false}, {L"abc123", true}, {L"12-3.4", true},
        {L"", false}, {L"1234567a", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsStrongPassword(c.password), c.strong) << static_cast<const char*>(CStringA(c.password));
    EXPECT_FALSE(RequiresStrongPassword(L"C:\\Any\\File.plorx8"));
}

}  // namespace
}  // namespace test
