/*
 * Carries a request to the vault's queue and fetches the answer from its bucket. A request text is
 * built, enciphered under the pass phrase derived in the constructor and queued; the message id
 * that the queue returns then names the package and the reply object, so a send must have
 * succeeded before anything is packed, uploaded or fetched. Each accepted send, notices included,
 * replaces that id. Sending and fetching both clear the last error text, and a fetch clears the
 * reply text too.
 */
#include "sharing/vault/VantorVaultExchange.h"

#include "foundation/cabinet/UtilCabinetCompress.h"
#include "foundation/cabinet/UtilCabinetExtract.h"
#include "foundation/crypto/DataCrypt.h"
#include "foundation/crypto/DataSha1.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/files/DataMemoryFiles.h"
#include "foundation/log/UtilLogs.h"
#include "foundation/net/AwsSigning.h"
#include "foundation/text/DataTextEncoding.h"
#include "platform/mfc/values/List.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Interlocked.h"

#include <cstring>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr char kReplyMark[] = "reply\n";
// Without the terminating zero, so six bytes are compared and skipped.
constexpr int kReplyMarkLength = sizeof(kReplyMark) - 1;

// The items of the list, each on a line of its own, with no line feed after the last.
CString JoinedItems(const CString& itemList, int& count)
{
    CStringList items;
    CDataObjStrs(itemList).ToStringList(items);
    count = static_cast<int>(items.GetCount());
    CString joined;
    for (POSITION position = items.GetHeadPosition(); position != nullptr;) {
        // The line feed goes in front of an item once there is text before it: a, b and c give
        // "a\nb\nc".
        if (!joined.IsEmpty())
            joined += L'\n';
        joined += items.GetNext(position);
    }
    return joined;
}

// The name of a file larger than the limit; empty when there is none.
CString FileAboveLimit(CDataMemoryFiles& files, UINT limit)
{
    CStringList names;
    files.ListFiles(CString(), names, false, false);
    for (POSITION position = names.GetHeadPosition(); position != nullptr;) {
        const CString& name = names.GetNext(position);
        if (files.GetFile(name)->GetLength() > limit)
            return name;
    }
    return CString();
}

}  // namespace

// The key phrase is the HMAC key and the key text is the message. Swapping the two, or encoding
// the text in another way, derives a different pass phrase, and the service could no longer read
// the requests.
CString DeriveVaultPassPhrase(const CString& keyText, const CStringA& keyPhrase)
{
    const std::string message = EncodeText(keyText, textEncodingUtf16LittleEndian);
    return HmacSha1Base64(reinterpret_cast<const BYTE*>(static_cast<const char*>(keyPhrase)),
        static_cast<UINT>(keyPhrase.GetLength()), reinterpret_cast<const BYTE*>(message.data()),
        static_cast<UINT>(message.size()));
}

CString MakeVaultStamp()
{
    const std::time_t now = std::time(nullptr);
    // localtime_r fills this local struct, so other threads that convert times do not disturb it
    // as they could the shared one of localtime.
    std::tm local{};
    localtime_r(&now, &local);
    // Fourteen digits and the terminating zero take 15 bytes.
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &local);
    return CString(text);
}

// Members are initialized in the order of their declaration, and m_settings is declared last. The
// pass phrase must therefore be derived from the settings parameter, as the member does not exist
// yet at that point. The reference count starts at zero, so a holder has to call AddRef before a
// run may release the exchange.
CVantorVaultExchange::CVantorVaultExchange(const CString& vaultId, const CString& userId, const CString& keyText,
                                           CDataMemoryFiles* memoryFiles, const CVantorVaultSettings& settings)
    : m_vaultId(vaultId)
    , m_userId(userId)
    , m_passPhrase(DeriveVaultPassPhrase(keyText, settings.keyPhrase))
    , m_memoryFiles(memoryFiles)
    , m_settings(settings)
{
}

CVantorVaultExchange::~CVantorVaultExchange() = default;

bool CVantorVaultExchange::SendImportRequest(const CString& importId, const CString& itemList)
{
    // RunVaultImport passes these very members back in by reference, so an argument may be the
    // member it is assigned to. Clearing a member before the assignment would wipe the argument as
    // well.
    m_importId = importId;
    m_itemList = itemList;
    int count = 0;
    const CString items = JoinedItems(itemList, count);
    CString text;
    // Import id A7 with two items gives the lines "v", the stamp, "i", "A7" and "2", and then the
    // two items. An export request has "e" and no id line.
    text.Format(L"v\n%ls\ni\n%ls\n%d\n", static_cast<LPCTSTR>(MakeVaultStamp()), static_cast<LPCTSTR>(importId), count);
    return SendQueueMessage(text + items);
}

bool CVantorVaultExchange::SendExportRequest(const CString& itemList)
{
    // Kept for later: PackExportFiles chooses the files by this list once the reply has come.
    m_itemList = itemList;
    int count = 0;
    const CString items = JoinedItems(itemList, count);
    CString text;
    text.Format(L"v\n%ls\ne\n%d\n", static_cast<LPCTSTR>(MakeVaultStamp()), count);
    return SendQueueMessage(text + items);
}

bool CVantorVaultExchange::SendUploadNotice()
{
    return SendNotice(L"u");
}

bool CVantorVaultExchange::SendFetchNotice()
{
    return SendNotice(L"f");
}

// The text must be formatted before it is sent, because it names the request by the current
// message id and an accepted send replaces that id with the notice's own. A further notice would
// name this notice and no longer the request.
bool CVantorVaultExchange::SendNotice(LPCTSTR kind)
{
    CString text;
    text.Format(L"v\n%ls\n%ls\n%ls", static_cast<LPCTSTR>(MakeVaultStamp()), kind, static_cast<LPCTSTR>(m_messageId));
    m_lastNoticeResult = SendQueueMessage(text);
    return m_lastNoticeResult;
}

bool CVantorVaultExchange::SendQueueMessage(const CString& requestText)
{
    m_lastErrorText.Empty();
    if (!CheckConfigured(L"request"))
        return false;
    const CDataCrypt cipher(m_passPhrase, CString());
    const std::vector<std::pair<CStringA, CStringA>> attributes = {{"VaultId", CStringA(m_vaultId)},
        {"UserId", CStringA(m_userId)}};
    CStringA messageId;
    // The service also reads unsigned requests, which is all an installation without queue keys sends.
    if (!SqsSendMessage(m_settings.queueAddress, m_settings.accessKeyId, m_settings.secretKey,
            CStringA(cipher.EncryptText(requestText)), &attributes, &messageId, &m_lastErrorText))
        return false;
    // Reached only when the queue accepted the message; after a failed send the earlier id is
    // still in place.
    m_messageId = CString(messageId);
    return true;
}

bool CVantorVaultExchange::PackExportFiles()
{
    // The cabinet goes into the same memory files it takes its members from, under the message id,
    // which is the name UploadPackage looks for. A notice sent between the two would change the
    // id, and the package would not be found.
    CUtilCabinetCompress cabinet(m_messageId, m_passPhrase, true, true, m_memoryFiles);
    CStringList items;
    CDataObjStrs(m_itemList).ToStringList(items);
    for (POSITION position = items.GetHeadPosition(); position != nullptr;) {
        if (CDataMemoryFile* file = m_memoryFiles->FindFileByPrefix(items.GetNext(position)))
            cabinet.AddFile(file->GetName(), CString(), true);
    }
    return cabinet.CloseCabinet();
}

bool CVantorVaultExchange::UploadPackage()
{
    if (!CheckConfigured(L"upload"))
        return false;
    CDataMemoryFile* package = m_memoryFiles->GetFile(m_messageId);
    if (package == nullptr)
        return false;
    package->SeekToBegin();
    // The package goes under "/in/" while FetchReply reads under "/out/", so the two objects of a
    // request can share the rest of their name without overwriting each other.
    return S3PutStream(m_settings.bucketAliasHost, m_settings.accessKeyId, m_settings.secretKey, m_settings.bucketHost,
        ObjectName(L"in"), *package, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool CVantorVaultExchange::FetchReply(bool& isData)
{
    // Cleared before the first possible return, so a failed poll leaves no text or data flag of an
    // earlier one behind.
    m_replyText.Empty();
    m_lastErrorText.Empty();
    isData = false;
    if (!CheckConfigured(L"fetch"))
        return false;
    CArray<BYTE, BYTE> body;
    if (!AwsGetVia(m_settings.bucketAliasHost, m_settings.accessKeyId, m_settings.secretKey, m_settings.bucketHost,
            ObjectName(L"out"), &body, &m_lastErrorText, nullptr, false, nullptr))
        return false;
    const char* bytes = reinterpret_cast<const char*>(body.GetData());
    const int length = static_cast<int>(body.GetSize());
    // The length is tested first, so that memcmp does not read past a short or empty body. A body
    // of just the mark is still a reply, with an empty text.
    if (length >= kReplyMarkLength && std::memcmp(bytes, kReplyMark, kReplyMarkLength) == 0) {
        m_replyText = CStringA(bytes + kReplyMarkLength, length - kReplyMarkLength);
        return true;
    }
    // Set before the extraction is tried, so that PollForReply ends on an unreadable cabinet too
    // and does not fetch the same object until the deadline.
    isData = true;
    // All of the reply's files or none of them.
    CDataMemoryFiles received;
    CUtilCabinetExtract extract(m_passPhrase, true, &received);
    if (!extract.ExtractMemory(body.GetData(), static_cast<UINT>(length), CString()))
        WriteLog2(g_logsFile, kLogWarning, CString(), CString(L"The vault's reply could not be extracted:"),
            extract.GetLastErrorText());
    else if (const CString name = FileAboveLimit(received, m_settings.replyFileLimit); !name.IsEmpty())
        WriteLog2(g_logsFile, kLogWarning, CString(), CString(L"The vault's reply holds a file above the limit:"), name);
    else
        received.MoveAllTo(*m_memoryFiles);
    return true;
}

LONG CVantorVaultExchange::AddRef()
{
    return InterlockedIncrement(&m_references);
}

LONG CVantorVaultExchange::Release()
{
    // The result of the decrement is kept in a local because the object may be gone by the time it
    // is tested or returned. Reading m_references again could miss zero or see it twice when both
    // threads release at once.
    const LONG left = InterlockedDecrement(&m_references);
    if (left == 0)
        delete this;
    return left;
}

// From SetDoneEvent on, the handle is the exchange's to close. It must be signalled while it is
// still open, and resetting the member makes a second call do nothing.
void CVantorVaultExchange::SignalDone()
{
    if (m_doneEvent == nullptr)
        return;
    SetEvent(m_doneEvent);
    CloseHandle(m_doneEvent);
    m_doneEvent = nullptr;
}

bool CVantorVaultExchange::CheckConfigured(LPCTSTR operation) const
{
    if (m_settings.IsConfigured())
        return true;
    // The operation ends the sentence of the log line, as in "no vault" followed by "upload".
    WriteLog2(g_logsFile, kLogError, CString(), CString(L"The vault is not configured; no vault"), CString(operation));
    return false;
}

// Area "out" with vault V1, user U2 and message id M3 gives "/out/V1/U2/M3".
CStringA CVantorVaultExchange::ObjectName(LPCTSTR area) const
{
    return CStringA("/") + CStringA(area) + "/" + CStringA(m_vaultId) + "/" + CStringA(m_userId) + "/"
        + CStringA(m_messageId);
}
