/*
 * Settles which password a file descriptor carries, asking the user through the installed dialogs
 * only when the file itself does not decide it. Entries are collected in local variables and reach
 * the caller's objects only after a confirmed dialog.
 */
#include "app/VantorFilePassword.h"

#include "document/VantorFileDesc.h"
#include "foundation/files/UtilPath.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr UINT kNewFilePrompt = 5494;
constexpr UINT kOpenFilePrompt = 5492;
constexpr int kStrongLength = 6;

// Not owned. Each question loads the pointer once, so its null test and its call use the same
// object, which must outlive a question under way even if it is replaced meanwhile.
std::atomic<CVantorPasswordDialogs*> g_dialogs = nullptr;

bool IsDigit(wchar_t character)
{
    return character >= L'0' && character <= L'9';
}

}  // namespace

void SetPasswordDialogs(CVantorPasswordDialogs* dialogs)
{
    g_dialogs = dialogs;
}

CVantorPasswordAnswer AskFilePassword(CVantorFileDesc& desc, bool newFile, bool retry)
{
    CVantorPasswordAnswer answer;
    if (!newFile && desc.IsLegacyXmlFile()) {
        desc.SetPassword(CString());
        answer.accepted = true;
        return answer;
    }
    if (!newFile && !retry) {
        // The call also reports through answer.readable. An unreadable header returns with asked
        // still false, which tells it apart from a cancel, where asked is true.
        const bool withoutPassword = desc.IsStoredWithoutPassword(answer.readable);
        if (!answer.readable)
            return answer;
        if (withoutPassword) {
            desc.SetPassword(CString());
            answer.accepted = true;
            return answer;
        }
    }
    // Set before the dialogs are looked up, so it is true even when none are installed and the
    // empty entry is taken.
    answer.asked = true;
    CVantorPasswordDialogs::PasswordQuestion question;
    question.newFile = newFile;
    question.prompt = GetPhrase(newFile ? kNewFilePrompt : kOpenFilePrompt);
    question.fileTitle = GetPathFileTitle(desc.m_strPath);
    question.retry = retry;
    question.strong = newFile && RequiresStrongPassword(desc.m_strPath);
    CVantorPasswordDialogs* const dialogs = g_dialogs;
    CString password;
    // Until the dialogs come, the first question takes the empty entry, as a user without a password
    // gives it, so that files without one open; asked again, nobody can answer.
    if (dialogs == nullptr ? retry : !dialogs->AskPassword(question, password))
        return answer;
    desc.SetPassword(password);
    answer.accepted = true;
    return answer;
}

bool AskFileName(CVantorFileDesc& desc, bool withPassword, const CString& name)
{
    CVantorPasswordDialogs* const dialogs = g_dialogs;
    CString entered;
    CString password;
    if (dialogs == nullptr || !dialogs->AskFileName({name, withPassword, false, CString()}, entered, password))
        return false;
    desc.m_strPath = entered;
    if (withPassword)
        desc.SetPassword(password);
    return true;
}

bool AskNewFileName(CString& name, const CString& note)
{
    CVantorPasswordDialogs* const dialogs = g_dialogs;
    CString entered;
    CString password;
    // The password fields are off here, and whatever the password variable holds is dropped.
    if (dialogs == nullptr || !dialogs->AskFileName({name, false, false, note}, entered, password))
        return false;
    name = entered;
    return true;
}

bool RequiresStrongPassword(const CString&)
{
    return false;
}

bool IsStrongPassword(const CString& password)
{
    const wchar_t* const begin = password;
    const wchar_t* const end = begin + password.GetLength();
    // "abc123" passes; "abcdef" lacks a digit, "123456" has nothing else, and "ab1" is too short.
    // Only 0 to 9 count as digits.
    return password.GetLength() >= kStrongLength && std::any_of(begin, end, IsDigit) && !std::all_of(begin, end, IsDigit);
}
