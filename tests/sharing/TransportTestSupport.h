/*
 * Gathers what the sharing transport delivers so that a test can wait for it and compare it.
 * RecordingOwner's callbacks append under one mutex and its Wait methods block on a condition
 * variable for at most ten seconds; the getters hand out copies made under the same lock. LogLines
 * keeps one log set's texts in storage shared by that instantiation, so Attach has to run before
 * the entries a test wants, and Take empties the storage. Header encodes a message header into the
 * bytes a test can send.
 */
#pragma once
// For the sharing tests: an owner that records what its receiver hands it, and the server log's
// entries kept by a sink of the test's own.

#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "foundation/log/UtilLogs.h"
#include "platform/mfc/values/String.h"
#include "sharing/transport/RemoteDataChunks.h"
#include "sharing/transport/RemoteDataChunksOwner.h"
#include "sharing/transport/ServerLog.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace test {

// Holds copies of the header fields and the payload, so a test can look at them after the callback
// has returned.
struct ReceivedMessage {
    int type = 0;
    int sequence = 0;
    int answered = 0;
    DWORD flags = 0;
    std::string payload;
};

class RecordingOwner : public CRemoteDataChunksOwner {
public:
    // The owner reads at most this much of each payload.
    std::size_t readLimit = static_cast<std::size_t>(-1);

    bool OnPayloadData(CRemoteDataChunks&, const BYTE*, UINT count) override
    {
        std::lock_guard lock(m_mutex);
        m_payloadOffered += count;
        return true;
    }
    void OnMessageReceived(CRemoteDataChunks& message) override
    {
        ReceivedMessage received{message.GetHeader().type, message.GetHeader().sequence,
                                 message.GetHeader().answered, message.GetHeader().flags, {}};
        const std::size_t wanted = std::min<std::size_t>(message.GetQueuedCount(), readLimit);
        received.payload.resize(wanted);
        // The second resize cuts the string to the count that Read returned, so a short read
        // leaves no trailing zero bytes.
        received.payload.resize(message.GetArchive().Read(received.payload.data(), static_cast<UINT>(wanted)));
        std::lock_guard lock(m_mutex);
        m_messages.push_back(std::move(received));
        m_changed.notify_all();
    }
    void OnInvalidContent(CRemoteDataChunks& message) override
    {
        std::lock_guard lock(m_mutex);
        m_invalidTypes.push_back(message.GetHeader().type);
        m_changed.notify_all();
    }

    bool WaitForMessages(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        // The predicate is tested before the first sleep, so messages that came earlier count.
        // False means ten seconds passed with fewer than count.
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_messages.size() >= count; });
    }
    bool WaitForInvalid()
    {
        std::unique_lock lock(m_mutex);
        return m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return !m_invalidTypes.empty(); });
    }
    std::vector<ReceivedMessage> Messages()
    {
        std::lock_guard lock(m_mutex);
        return m_messages;
    }
    std::vector<int> InvalidTypes()
    {
        std::lock_guard lock(m_mutex);
        return m_invalidTypes;
    }
    UINT PayloadOffered()
    {
        std::lock_guard lock(m_mutex);
        return m_payloadOffered;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<ReceivedMessage> m_messages;
    std::vector<int> m_invalidTypes;
    UINT m_payloadOffered = 0;
};

// A log set's entries, by a sink that the set takes on first use and keeps.
template <CUtilLogs& Logs>
class LogLines : public CUtilLog {
public:
    static std::vector<CString> Take()
    {
        std::lock_guard lock(Mutex());
        // The exchange hands over the lines and leaves an empty vector under one lock, so no entry
        // is lost or returned twice.
        return std::exchange(Lines(), {});
    }
    static void Attach()
    {
        // A static initializer runs once per log set, so a second fixture's Attach adds no second
        // sink and entries are not recorded twice.
        static const bool added = Logs.Add(new LogLines);
        EXPECT_TRUE(added);
        // Drops the entries of earlier tests in the same process.
        Take();
    }

private:
    LogLines() : CUtilLog(CString(), false, 2, nullptr, false) {}
    static std::mutex& Mutex()
    {
        static std::mutex mutex;
        return mutex;
    }
    static std::vector<CString>& Lines()
    {
        static std::vector<CString> lines;
        return lines;
    }
    void WriteEntry(int, const CString&, const CUtilLogMessage& message) override
    {
        std::lock_guard lock(Mutex());
        Lines().push_back(message.GetText());
    }
};

using ServerLogLines = LogLines<g_logsServer>;
// The program's log, which the sharing client writes its connection's errors to.
using ProgramLogLines = LogLines<g_logsFile>;

// A wire header.
inline std::string Header(BYTE type, int sequence, int answered, int length, DWORD flags)
{
    CRemoteDataHeader header;
    header.type = type;
    header.sequence = sequence;
    header.answered = answered;
    header.length = length;
    header.flags = flags;
    BYTE wire[CRemoteDataHeader::kSize];
    header.Encode(wire);
    return std::string(reinterpret_cast<const char*>(wire), sizeof(wire));
}

}  // namespace test
