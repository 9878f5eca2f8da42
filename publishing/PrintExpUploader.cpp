#include "publishing/PrintExpUploader.h"

#include "app/VantorMainFrame.h"
#include "controls/ControlMessages.h"
#include "controls/ShellHelpers.h"
#include "controls/message/IntelliHelpParams.h"
#include "controls/message/markup/IntelliHelpMarkup.h"
#include "document/ProcessObjects.h"
#include "document/VantorAppThread.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/files/UtilFileLists.h"
#include "foundation/files/UtilPath.h"
#include "foundation/net/AwsSigning.h"
#include "foundation/net/HttpTransfer.h"
#include "foundation/text/UtilString.h"
#include "options/export/OptAccountStore.h"
#include "options/export/OptExport.h"
#include "platform/net/FtpConnection.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/processes/Thread.h"
#include "vocabulary/PhraseLookup.h"

#include <memory>

namespace {

constexpr int kAttempts = 3;
constexpr DWORD kTimeout = 20000;
constexpr int kErrorTextLimit = 1024;
constexpr UINT kAnimationBitmap = 33603;
constexpr int kAnimationTicks = 6;
constexpr int kImageSize = 48;
constexpr int kWindowData = 5205;
constexpr UINT kUploadWaitCaptionPhrase = 3421;
constexpr UINT kUploadedPhrase = 6574;
constexpr UINT kUploadingPhrase = 6575;
constexpr UINT kPleaseWaitUploadPhrase = 6576;
constexpr UINT kUploadedTextPhrase = 6577;
constexpr UINT kNotUploadedPhrase = 6578;
constexpr UINT kUploadSuccessPhrase = 5804;
constexpr UINT kWebsitePhrase = 5778;
constexpr UINT kDisplayWebsitePhrase = 6625;
constexpr UINT kClosePhrase = 3677;
constexpr UINT kCloseIconPhrase = 1;
constexpr int kLinkAnswer = 6324;
constexpr int kCloseAnswer = 1;
constexpr wchar_t kPlainFtpNote[] = L"The connection to the FTP server was not protected.";
constexpr wchar_t kNoStorageAnswer[] = L"The storage server did not answer.";

enum CloudType { kCloudAmazon = 2, kCloudFtp = 3, kCloudPartner = 4 };

CString Trimmed(CString text)
{
    return text.Trim();
}

CString ErrorText(const CStringA& utf8)
{
    return CString(utf8).Left(kErrorTextLimit);
}

CString SubfolderOf(const COptExport& set)
{
    return set.m_createSubfolder ? set.m_subfolder : CString();
}

}  // namespace

CPrintExpUploader::CPrintExpUploader() : CPrintExpProgressRun(kUploader, "StaticUploaderThread")
{
}

CPrintExpUploader::~CPrintExpUploader() = default;

CString CPrintExpUploader::JoinRemotePath(const CString& folder, const CString& subfolder)
{
    CString path = Trimmed(folder);
    path.Replace(L'\\', L'/');
    if (const CString sub = Trimmed(subfolder); !sub.IsEmpty()) {
        if (path.Right(1) != L"/")
            path += L'/';
        path += sub;
        path.Replace(L'\\', L'/');
    }
    path.Replace(L"//", L"/");
    if (path.Left(1) != L"/")
        path = L"/" + path;
    if (path.Right(1) != L"/")
        path += L'/';
    return path;
}

CString CPrintExpUploader::GetLinkDisplayText(const CString& link)
{
    CString text = link;
    text.MakeLower();
    text.Replace(L"http://", L"");
    text.Replace(L"https://", L"");
    return text;
}

bool CPrintExpUploader::StartUpload(const CString& localFolder, const CString& user, const CString& password,
                                    const CString& server, unsigned short port, bool passive,
                                    const CString& remoteFolder, const CString& subfolder, const RECT& rect)
{
    m_user = Trimmed(user);
    m_password = Trimmed(password);
    m_server = Trimmed(server);
    m_port = port;
    m_passive = passive;
    m_plainPermitted = COptAccountStore(COptAccountStore::GetUserFile(), CString())
                           .IsAllowed(COptAccountStore::Permission::PlainFtp, m_server);
    return StartRun(kFtp, localFolder, remoteFolder, subfolder, rect);
}

bool CPrintExpUploader::StartUpload(const CString& localFolder, const CString& accessKey, const CString& secretKey,
                                    const CString& bucketHost, const CString& remoteFolder, const CString& subfolder,
                                    const RECT& rect)
{
    m_accessKey = Trimmed(accessKey);
    m_secretKey = Trimmed(secretKey);
    m_bucketHost = Trimmed(bucketHost);
    return StartRun(kCloud, localFolder, remoteFolder, subfolder, rect);
}

bool CPrintExpUploader::StartRun(Kind kind, const CString& localFolder, const CString& remoteFolder,
                                 const CString& subfolder, const RECT& rect)
{
    m_kind = kind;
    m_localFolder = localFolder;
    m_remoteFolder = JoinRemotePath(remoteFolder, subfolder);
    CIntelliHelpParams params;
    params.animationBitmap = kAnimationBitmap;
    params.SetButtons(4, kAnimationTicks, kAnimationTicks, kAnimationTicks, kAnimationTicks);
    params.width = kWindowWidth;
    params.height = kWindowHeight;
    params.anchorRect = rect;
    params.imageSize = kImageSize;
    params.answerWnd = CWnd::FromHandle(m_mainWnd);
    return CPrintExpProgressRun::StartRun(params, GetPhrase(kUploadWaitCaptionPhrase), kWindowData);
}

void CPrintExpUploader::OnAnswer(int answer)
{
    if (answer == kLinkAnswer)
        ShellOpen(m_link, SW_SHOWNORMAL);
}

void CPrintExpUploader::Run()
{
    CStringArray files;
    FindFiles(m_localFolder, files, true, CompareFilesNewestFirst, L"*");
    m_total = static_cast<int>(files.GetSize());
    m_sent = 0;
    m_failedItem.Empty();
    m_errorText.Empty();
    UpdateProgressTitle();
    ShowStartText();

    std::unique_ptr<CFtpConnection> connection;
    if (m_kind == kFtp && m_total > 0) {
        CStringA error;
        connection = FtpConnect(CStringA(m_server), CStringA(m_user), CStringA(m_password), kTimeout, &error, m_passive,
                                m_plainPermitted, m_port);
        if (!connection) {
            m_errorText = ErrorText(error);
            m_failedItem = m_server;
        }
    }
    CString folder = m_localFolder;
    if (folder.Right(1) != L"\\")
        folder += L'\\';
    for (INT_PTR i = 0; i < files.GetSize() && m_failedItem.IsEmpty() && !IsCancelled(); ++i) {
        CString remoteName = RemovePathPrefix(files[i], folder);
        remoteName.Replace(L'\\', L'/');
        if (!UploadFile(files[i], remoteName, connection.get(), m_errorText)) {
            m_failedItem = remoteName;
            break;
        }
        ++m_sent;
        if (!IsCancelled())
            UpdateProgressTitle();
    }
    connection.reset();
    if (!IsCancelled())
        ShowResultText();
}

bool CPrintExpUploader::UploadFile(const CString& path, const CString& remoteName, CFtpConnection* connection,
                                   CString& error) const
{
    const CString remotePath = m_remoteFolder + remoteName;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        if (attempt > 0)
            Sleep(m_retryPause);
        CStringA failure;
        const bool sent = m_kind == kCloud
                              ? S3PutFile(CStringA(m_accessKey), CStringA(m_secretKey), CStringA(m_bucketHost),
                                          CStringA(remotePath), path, 0, nullptr, nullptr, &failure, nullptr)
                              : FtpUploadFile(CStringA(m_server), path, remotePath, CStringA(m_user),
                                              CStringA(m_password), kTimeout, connection, &failure, m_passive,
                                              m_plainPermitted);
        if (sent)
            return true;
        // A storage request that got no answer leaves no text of its own.
        error = failure.IsEmpty() && m_kind == kCloud ? CString(kNoStorageAnswer) : ErrorText(failure);
    }
    return false;
}

CString CPrintExpUploader::GetProgressTitle() const
{
    CString title;
    title.Format(L"%d/%d %s (%d%%)", m_sent, m_total, static_cast<LPCTSTR>(GetPhrase(kUploadedPhrase)),
                 m_total > 0 ? m_sent * 100 / m_total : 0);
    return title;
}

void CPrintExpUploader::ShowStartText()
{
    CString text;
    text.Format(L"|{%d}+{%s}+{%s}", IconIndex(kUploadedPhrase), static_cast<LPCTSTR>(GetPhrase(kUploadingPhrase)),
                static_cast<LPCTSTR>(GetPhrase(kPleaseWaitUploadPhrase)));
    SetProgressText(text + GetStopLink(), true, true);
    PostToProgress(WM_APP_HELP_START_ANIMATION);
}

void CPrintExpUploader::ShowResultText()
{
    PostToProgress(WM_APP_HELP_STOP_ANIMATION);
    if (m_total == 0) {
        PostToProgress(WM_APP_HELP_CLOSE);
        return;
    }
    if (m_failedItem.IsEmpty()) {
        SetProgressText(GetSuccessText(), false, true);
        return;
    }
    CString text;
    text.Format(L"|{}+{}+{%s}|{}+{%s}+{<%s}", static_cast<LPCTSTR>(GetPhrase(kNotUploadedPhrase)),
                static_cast<LPCTSTR>(EscapeMarkup(m_failedItem)), static_cast<LPCTSTR>(EscapeMarkup(m_errorText)));
    SetProgressText(text + GetStopLink(), false, true);
}

CString CPrintExpUploader::GetSuccessText() const
{
    CString sentence;
    CString linkPart;
    if (!m_link.IsEmpty()) {
        sentence = L" " + GetPhrase(kDisplayWebsitePhrase);
        linkPart.Format(L"{[%s]>%s}+{%d}+", static_cast<LPCTSTR>(IconKey(kWebsitePhrase)),
                        static_cast<LPCTSTR>(EscapeMarkup(GetLinkDisplayText(m_link))), kLinkAnswer);
    }
    if (m_kind == kFtp && m_plainPermitted)
        sentence += CString(L" ") + kPlainFtpNote;
    CString text;
    text.Format(L"|{%d}+{%s}+{%s%s}@{}+%s{[%s]%s%s}+{%d}", IconIndex(kUploadedPhrase),
                static_cast<LPCTSTR>(GetPhrase(kUploadSuccessPhrase)), static_cast<LPCTSTR>(GetPhrase(kUploadedTextPhrase)),
                static_cast<LPCTSTR>(sentence), static_cast<LPCTSTR>(linkPart),
                static_cast<LPCTSTR>(IconKey(kCloseIconPhrase)), linkPart.IsEmpty() ? L">" : L"",
                static_cast<LPCTSTR>(GetPhrase(kClosePhrase)), kCloseAnswer);
    return text;
}

bool UploadExportedFiles(const COptExport& set, const RECT& buttonRect)
{
    return UploadExportedFiles(set, buttonRect, g_strPartnerBucketHost);
}

bool UploadExportedFiles(const COptExport& set, const RECT& buttonRect, const CString& partnerBucketHost)
{
    if (auto* const frame = dynamic_cast<CVantorMainFrame*>(CWnd::FromHandlePermanent(GetThreadMainWnd()))) {
        if (CVantorFrameSender* const running = frame->GetSender(CVantorFrameSender::kUploader)) {
            running->BringProgressToTop();
            return false;
        }
    }
    auto uploader = std::make_unique<CPrintExpUploader>();
    const CString& folder = set.m_lastExportFolder;
    bool started = false;
    switch (set.m_cloudType) {
    case kCloudAmazon:
        started = uploader->StartUpload(folder, set.m_amazonAccessKey, set.m_amazonSecretKey, set.m_amazonBucket,
                                        set.m_amazonFolder, SubfolderOf(set), buttonRect);
        break;
    case kCloudFtp:
        started = uploader->StartUpload(folder, set.m_ftpUserName, set.m_ftpPassword, set.m_ftpDomain,
                                        static_cast<unsigned short>(set.m_ftpPort), set.m_ftpPassive, set.m_ftpFolder,
                                        SubfolderOf(set), buttonRect);
        break;
    case kCloudPartner: {
        const CString subfolder = Trimmed(SubfolderOf(set));
        CString link = L"https://" + g_strPartnerPublicHost + L"/" + set.m_velmarinUserName;
        if (!subfolder.IsEmpty())
            link += L"/" + subfolder;
        uploader->SetLink(link);
        const CString keys = CDataCrypt(set.m_velmarinUserName, CString()).DecryptText(set.m_velmarinPassword);
        started = uploader->StartUpload(folder, GetTextField(keys, L'\n', 0), GetTextField(keys, L'\n', 1),
                                        partnerBucketHost, set.m_velmarinUserName, subfolder, buttonRect);
        break;
    }
    default:
        break;
    }
    // From its start the run owns the uploader.
    if (started)
        uploader.release();
    return started;
}
