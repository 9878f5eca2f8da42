#pragma once
// One request to the vault service and its answer. The program never talks to the service: it drops
// enciphered request texts into a FIFO queue, and the service answers with an object in a bucket under
// "/out/<vault>/<user>/<request's message id>"; an export's package goes under "/in/..." with the same
// name. A reply object is either "reply\n" and a text for the caller, or a cabinet of files.
//
// The pass phrase derived from a key every installation shares, the shared storage keys and the vault
// and user ids that the client asserts are the service's protocol, kept so that the two understand
// each other: they are not a protection.
//
// A starter on the UI thread and one worker share the exchange: the count and the cancel flag may be
// touched by both at any time, everything else is the worker's until it signals the done event.

#include "sharing/vault/VantorVaultSettings.h"

#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

#include <atomic>

class CDataMemoryFiles;

// The Base64 HMAC-SHA1 of the key text's UTF-16LE bytes under the installation's key phrase: 28
// characters, also for an empty key text.
CString DeriveVaultPassPhrase(const CString& keyText, const CStringA& keyPhrase);
// The local time as "%Y%m%d%H%M%S".
CString MakeVaultStamp();

class CVantorVaultExchange {
public:
    // The memory files stay the caller's and must outlive every holder of the exchange.
    CVantorVaultExchange(const CString& vaultId, const CString& userId, const CString& keyText,
                         CDataMemoryFiles* memoryFiles,
                         const CVantorVaultSettings& settings = CVantorVaultSettings::Installation());
    CVantorVaultExchange(const CVantorVaultExchange&) = delete;
    CVantorVaultExchange& operator=(const CVantorVaultExchange&) = delete;

    bool IsConfigured() const { return m_settings.IsConfigured(); }

    // Each true when the queue accepted the request.
    bool SendImportRequest(const CString& importId, const CString& itemList);
    bool SendExportRequest(const CString& itemList);
    // Name the request's message id; the result is kept as the last notice result too.
    bool SendUploadNotice();
    bool SendFetchNotice();
    // Enciphers the text and sends it with the vault's and user's ids; the message id becomes the new
    // message's. An unsigned send (no access key set) is logged without its body.
    bool SendQueueMessage(const CString& requestText);

    // The export's package: the first memory file that each item begins, in a cabinet named by the
    // message id among the memory files. Items that match no file are passed over.
    bool PackExportFiles();
    // False when the package is missing or the bucket refused it.
    bool UploadPackage();
    // True when the reply object was there: a reply text, or a cabinet whose files go into the memory
    // files (isData), which counts as data even when nothing could be extracted from it.
    bool FetchReply(bool& isData);

    // Either thread; Release deletes the exchange with the last reference.
    LONG AddRef();
    LONG Release();

    void SetItemList(const CString& itemList) { m_itemList = itemList; }
    void SetImportId(const CString& importId) { m_importId = importId; }
    // The worker signals and closes it as it ends.
    void SetDoneEvent(HANDLE event) { m_doneEvent = event; }
    void Cancel() { m_cancelled.store(true); }
    bool IsCancelled() const { return m_cancelled.load(); }

    const CVantorVaultSettings& GetSettings() const { return m_settings; }
    const CString& GetMessageId() const { return m_messageId; }
    const CString& GetItemList() const { return m_itemList; }
    const CString& GetImportId() const { return m_importId; }
    const CStringA& GetReplyText() const { return m_replyText; }
    const CStringA& GetLastErrorText() const { return m_lastErrorText; }
    bool GetLastNoticeResult() const { return m_lastNoticeResult; }
    CDataMemoryFiles* GetMemoryFiles() const { return m_memoryFiles; }

    // Marks a fetch that the run gave up on, with an error document of its own.
    void SetLastErrorText(const CStringA& errorText) { m_lastErrorText = errorText; }
    // Signals and closes the done event, once.
    void SignalDone();

private:
    ~CVantorVaultExchange();

    bool SendNotice(LPCTSTR kind);
    // False, with a log line, for an installation without a vault.
    bool CheckConfigured(LPCTSTR operation) const;
    CStringA ObjectName(LPCTSTR area) const;

    CString m_vaultId;
    CString m_userId;
    CString m_passPhrase;
    CString m_messageId;
    CString m_importId;
    CString m_itemList;
    HANDLE m_doneEvent = nullptr;
    std::atomic<bool> m_cancelled{false};
    CDataMemoryFiles* m_memoryFiles;
    CStringA m_replyText;
    CStringA m_lastErrorText;
    bool m_lastNoticeResult = false;
    volatile LONG m_references = 0;
    CVantorVaultSettings m_settings;
};
