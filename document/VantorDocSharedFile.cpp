// The document's shared file: whether its file is the institution's shared one, the shared-file
// client that lives while it is, sharing started and stopped, the notice of a lock another user
// holds; and the notices of the file's changes on disk.

#include "document/VantorDoc.h"

#include "foundation/files/UtilPath.h"
#include "foundation/text/DataPhraseServices.h"
#include "model/seams/ViewOperationCodes.h"
#include "model/dates/DateTexts.h"
#include "model/institution/ObjSchool.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "schedule/seams/SchedMessageWindow.h"
#include "schedule/seams/SchedPostToViews.h"
#include "vocabulary/LangIconText.h"
#include "vocabulary/PhraseLookup.h"

#include <array>

namespace {

constexpr UINT kLockNoticeCaptionPhrase = 6601;
constexpr UINT kLockNoticeTextPhrase = 6615;
constexpr UINT kLockNoticeTimePhrase = 6617;
constexpr UINT kLockNoticeReleasePhrase = 6618;
constexpr UINT kLockNoticeForcedPhrase = 6619;
constexpr UINT kLockNoticeLockedImagePhrase = 5382;
constexpr UINT kLockNoticeUnlockedImagePhrase = 5383;
constexpr UINT kLockNoticeOkPhrase = 1;
constexpr UINT kLockNoticeWarningImagePhrase = 2;
constexpr int kLockNoticeIconSize = 2;
constexpr std::array<int, 5> kLockNoticeButtons{4, 6, 6, 6, 6};

CString LockNoticeImage(UINT phrase)
{
    return IconTextFromImages({GetPhraseImage(phrase, kLockNoticeIconSize)});
}

// The lines that say since when the lock is held; none when the client does not know.
CString LockTimeLines(const COleDateTime& locked)
{
    if (locked.GetStatus() != COleDateTime::valid)
        return CString();
    CString lines;
    lines.Format(L"\n%s:\n%s, %s", GetDataPhrase(kLockNoticeTimePhrase),
                 FormatDate(locked, false, true, false, nullptr), locked.Format(L"%H:%M"));
    return lines;
}

}  // namespace

// Builds two rows of the same shape, one ending in {2} and the other in the number of the release
// phrase. ShowLockNotice compares the user's answer with that same number, so both places must use
// one constant. The arguments fill the placeholders by position: eleven strings, then the number.
CString CVantorDoc::FormatLockNotice(const CString& holder, const COleDateTime& locked)
{
    CString text;
    text.Format(L"|{[%s]}+{%s}+{%s%s}@{}+{[%s]> %s}+{2}|{[%s]}+{%s}+{%s}@{}+{[%s]>%s}+{%d}",
                LockNoticeImage(kLockNoticeLockedImagePhrase), holder, GetDataPhrase(kLockNoticeTextPhrase),
                LockTimeLines(locked), LockNoticeImage(kLockNoticeOkPhrase), GetDataPhrase(kLockNoticeOkPhrase),
                LockNoticeImage(kLockNoticeUnlockedImagePhrase), GetDataPhrase(kLockNoticeReleasePhrase),
                GetDataPhrase(kLockNoticeForcedPhrase), LockNoticeImage(kLockNoticeWarningImagePhrase),
                GetDataPhrase(kLockNoticeReleasePhrase), static_cast<int>(kLockNoticeReleasePhrase));
    return text;
}

void CVantorDoc::OnFileChanged(int change, const CString& /*path*/)
{
    // On the watcher's thread: the views are only posted to.
    switch (change) {
    case kChanged:
        // Set before the post, so that a view handling the message already finds the flag. A file
        // that goes or comes back leaves the flag alone.
        m_bChangedOnDisk = true;
        PostToViews(GetViewWindows(), kOpFileChangedOnDisk);
        break;
    case kGone:
    case kBack:
        PostToViews(GetViewWindows(), kOpFilePresenceChanged);
        break;
    default:
        break;
    }
}

// Three things must hold: sharing is not stopped and has a code, the path begins with the share
// folder, and the file name is the shared one. Case is ignored in both comparisons.
bool CVantorDoc::IsSharedFile() const
{
    if (m_pSchool->m_shareStop || m_pSchool->m_strShareCode.IsEmpty())
        return false;
    const CString root = GetShareFolder();
    // The empty root must be ruled out first: Left(0) of any path equals it, and every file would
    // pass as lying in the share folder.
    if (root.IsEmpty() || m_FileDesc.m_strPath.Left(root.GetLength()).CompareNoCase(root) != 0)
        return false;
    return GetPathFileName(m_FileDesc.m_strPath).CompareNoCase(m_pSchool->m_strShareFile) == 0;
}

// Replaces any earlier client. False means only that nothing is watched: the new client stays in
// place, which StartSharing relies on when it calls Share.
bool CVantorDoc::StartSharingClient()
{
    StopSharingClient();
    m_pSharingClient = CreateSharingClient(*this);
    // A restored copy goes on with the share version it replaced.
    if (m_nKeptShareVersion != 0 && m_nKeptShareVersion != m_pSchool->m_shareVersion) {
        // Zero stands for no kept version. With 7 kept and 4 in the file just loaded, 7 is written
        // back and a save requested, whose outcome does not affect the start.
        m_pSchool->m_shareVersion = m_nKeptShareVersion;
        m_pSchool->m_modified = true;
        RequestSave(CString(), false);
    }
    return m_pSharingClient != nullptr && IsSharedFile() && m_pSharingClient->StartWatching();
}

void CVantorDoc::StopSharingClient()
{
    m_pSharingClient.reset();
}

bool CVantorDoc::StartSharing(const RECT& anchor)
{
    // The stop mark has to go before the client starts, since IsSharedFile answers false while it
    // is set.
    if (m_pSchool->m_shareStop) {
        m_pSchool->m_shareStop = false;
        m_pSchool->m_modified = true;
    }
    // A failed save ends the attempt before any client is created or replaced; the stop mark stays
    // cleared in memory.
    if (!RequestSave(CString(), true))
        return false;
    StartSharingClient();
    return m_pSharingClient != nullptr && m_pSharingClient->Share(anchor);
}

// The client goes first, then the stop mark is set and saved. From then on IsSharedFile is false,
// so a later StartSharingClient watches nothing. The result is true whatever the save returns.
bool CVantorDoc::StopSharing()
{
    StopSharingClient();
    m_pSchool->m_shareStop = true;
    m_pSchool->m_modified = true;
    RequestSave(CString(), true);
    return true;
}

void CVantorDoc::QuietLockFailureNotice()
{
    if (m_pSharingClient != nullptr)
        m_pSharingClient->QuietLockFailureNotice();
}

CString CVantorDoc::GetSharingFailureText() const
{
    return m_pSharingClient != nullptr ? m_pSharingClient->GetFailureText() : CString();
}

void RefreshFrameCaptionItems()
{
    if (CVantorDoc* const document = GetCurrentDoc())
        PostToViews(document->GetViewWindows(), kOpUpdateCommandState);
}

void CVantorDoc::ShowLockNotice()
{
    if (m_pSharingClient == nullptr)
        return;
    CSchedMessageParams params;
    params.m_text = FormatLockNotice(m_pSharingClient->GetLockHolder(), m_pSharingClient->GetLockTime());
    params.m_caption = GetDataPhrase(kLockNoticeCaptionPhrase);
    params.m_buttons = kLockNoticeButtons;
    // Without a main window the anchor keeps its default value and the notice is still shown.
    if (HWND frame = GetThreadMainWnd())
        GetWindowRect(frame, &params.m_anchor);
    // The user's own choice: the other user's unsaved work may then be lost.
    if (ShowSchedMessage(params) == static_cast<int>(kLockNoticeReleasePhrase))
        m_pSharingClient->ReleaseLock(true);
}

void CVantorDoc::EndSharingClient()
{
    // The lock is released through the client, so this has to come before StopSharingClient
    // destroys it. Here the argument is false, unlike the release the user chooses in
    // ShowLockNotice.
    if (m_pSharingClient != nullptr)
        m_pSharingClient->ReleaseLock(false);
    StopSharingClient();
}
