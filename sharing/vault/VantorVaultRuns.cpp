/*
 * Runs a whole export or import on the calling thread: it sends the request, polls until the reply
 * object appears and then follows up. Each step runs only when the one before it succeeded, while
 * the signal and the release at the end are reached on every path through the steps.
 */
#include "sharing/vault/VantorVaultRuns.h"

#include "sharing/vault/VantorVaultExchange.h"

#include "foundation/log/UtilLogs.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr DWORD kFirstPollDelay = 500;
constexpr DWORD kPollInterval = 1000;

// True when the reply was there before a cancel or the deadline, which the last poll falls on.
bool PollForReply(CVantorVaultExchange& exchange, bool& isData)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(exchange.GetSettings().replyTimeout);
    Sleep(kFirstPollDelay);
    // A cancel is noticed only here, so one more fetch and one more sleep may still follow it.
    while (!exchange.IsCancelled()) {
        if (exchange.FetchReply(isData))
            return true;
        // Measured after the fetch, so slow fetches use up the timeout as well. With 300 ms left
        // the sleep is cut from 1000 to 300, and one last fetch follows before the run gives up.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) {
            exchange.SetLastErrorText("<?xml version=\"1.0\"?><Error><Code>VaultReplyTimeout</Code>"
                                      "<Message>The vault did not reply in time.</Message></Error>");
            WriteLog(g_logsFile, kLogError, CString(), CString(L"The vault did not reply in time."));
            return false;
        }
        Sleep(static_cast<DWORD>(std::min<long long>(left, kPollInterval)));
    }
    return false;
}

}  // namespace

void RunVaultExport(CVantorVaultExchange& exchange)
{
    bool isData = false;
    // The cancel flag is asked again because the reply may arrive in the very poll during which
    // the cancel came.
    if (exchange.SendExportRequest(exchange.GetItemList()) && PollForReply(exchange, isData) && isData
        && !exchange.IsCancelled() && exchange.PackExportFiles() && exchange.UploadPackage())
        exchange.SendUploadNotice();
    // The signal has to come first: Release may delete the exchange, and nothing may touch it
    // afterwards.
    exchange.SignalDone();
    exchange.Release();
}

void RunVaultImport(CVantorVaultExchange& exchange)
{
    bool isData = false;
    if (exchange.SendImportRequest(exchange.GetImportId(), exchange.GetItemList()) && PollForReply(exchange, isData)
        && isData)
        exchange.SendFetchNotice();
    exchange.SignalDone();
    exchange.Release();
}
