// tools/bench-sharing: 50 sharing connections log in to the test sharing server on 127.0.0.1, which
// relays every step to the other 49; each sends a 2 KB step every 20 ms for 30 s. Prints what was sent
// and received, the relay's latency, the largest raw-block list, the peak memory and the run's length
// beside the goals, and the loopback's raw TCP throughput. A measurement, not a test.

#include "app/ProgramVersion.h"
#include "platform/mfc/files/Archive.h"
#include "platform/net/SockAddrIn.h"
#include "platform/net/SocketHandle.h"
#include "platform/win/KernelObject.h"
#include "platform/win/sync/Event.h"
#include "platform/win/sync/Wait.h"
#include "sharing/client/RemoteClientThread.h"
#include "sharing/client/SharingLoginDigest.h"
#include "sharing/client/VantorRemoteClientThread.h"
#include "tests/sharing/TestSharingServer.h"

#include <sys/resource.h>
#include <sys/socket.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <mutex>
#include <random>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Session = CVantorRemoteClientThread;

constexpr int kClients = 50;
// Counts the header too: the filler is 2048 - 16 = 2032 bytes. What the transport adds around a
// message is not in it.
constexpr int kStepBytes = 2048;
constexpr auto kStepEvery = std::chrono::milliseconds(20);
constexpr auto kSending = std::chrono::seconds(30);
// Dividing one duration by another gives a plain count: 30 s / 20 ms = 1500 steps for each client.
constexpr int kSteps = static_cast<int>(kSending / kStepEvery);
// A step's own fields before its filler: sender, number, and the time it was sent.
constexpr int kStepHeader = 4 + 4 + 8;

// Times are compared only within this process, where sender and receiver read the same steady
// clock, so their difference is a true latency.
LONGLONG Nanoseconds(Clock::time_point at)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count();
}

// One connection that logs in as the session does and counts the steps of every other sender.
class CountingClient final : public CRemoteClientThread {
public:
    CountingClient(int id, int clients) : m_id(id), m_next(static_cast<std::size_t>(clients), 0)
    {
        // Manual reset, so the event stays set if the login result arrives before LogIn starts to
        // wait.
        m_loggedIn = CreateEvent(nullptr, TRUE, FALSE, nullptr);
    }
    ~CountingClient() override
    {
        // Stops the connection while this class's members still exist, since OnMessageReceived
        // uses the event, the lock and the lists.
        StopConnection();
        CloseHandle(m_loggedIn);
    }

    // Sends the user's name, then blocks for up to 10 s while OnMessageReceived answers the
    // challenge and stores the result, so messages must be delivered on a thread other than the
    // caller's. A permission of 0 counts as a failed login.
    bool LogIn(const CString& port, const CString& user)
    {
        if (!StartConnection(L"127.0.0.1", port, 5000))
            return false;
        CRemoteDataChunks login(Session::kMessageLogin, *this);
        login.GetArchive() << user << Session::kLoginKind << GetProgramVersion(false) << CString() << CString()
                           << CString();
        Send(login);
        return WaitForSingleObject(m_loggedIn, 10000) == WAIT_OBJECT_0 && m_permission != 0;
    }

    // The receivers expect each sender's numbers to start at 0 and rise by one, so a caller must
    // not skip or repeat any.
    void SendStep(int number, const std::vector<BYTE>& filler)
    {
        CRemoteDataChunks step(test::TestSharingServer::kMessageStep, *this);
        const LONGLONG sent = Nanoseconds(Clock::now());
        // The time travels as two 32-bit halves, low one first: 5,000,000,000 ns goes out as
        // 705,032,704 and 1. OnMessageReceived must read the fields in this same order.
        step.GetArchive() << static_cast<LONG>(m_id) << static_cast<LONG>(number)
                          << static_cast<DWORD>(sent & 0xFFFFFFFF) << static_cast<DWORD>(sent >> 32);
        step.GetArchive().Write(filler.data(), static_cast<UINT>(filler.size()));
        Send(step);
    }

    void OnMessageReceived(CRemoteDataChunks& message) override
    {
        CArchive& archive = message.GetArchive();
        switch (message.GetHeader().type) {
        case Session::kMessageChallenge: {
            CString salt;
            archive >> salt;
            CRemoteDataChunks answer(Session::kMessageChallengeAnswer, *this);
            // The password here must equal the one main gives to AddUser, or the digests differ.
            answer.GetArchive() << SharingLoginDigest(L"bench", salt) << static_cast<LONG>(0) << CString();
            Send(answer);
            break;
        }
        case Session::kMessageLoginResult:
            // Stored before the event is set, so LogIn reads the finished value after its wait
            // without taking m_lock.
            archive >> m_permission;
            SetEvent(m_loggedIn);
            break;
        case test::TestSharingServer::kMessageStep: {
            LONG sender = 0;
            LONG number = 0;
            DWORD low = 0;
            DWORD high = 0;
            archive >> sender >> number >> low >> high;
            // Taken before the lock, so that waiting for m_lock is not counted as relay latency.
            const LONGLONG latency =
                Nanoseconds(Clock::now()) - static_cast<LONGLONG>((static_cast<ULONGLONG>(high) << 32) | low);
            std::lock_guard lock(m_lock);
            const auto from = static_cast<std::size_t>(sender);
            // The cast turns a negative sender into a huge index, so one comparison rejects both
            // ends. On a mismatch the expected number stays: with 5 expected, the arrivals 6, 7
            // and 8 count as three out of order, while a repeated 4 counts once.
            if (from >= m_next.size() || number != m_next[from])
                ++m_outOfOrder;
            else
                ++m_next[from];
            // Counts every arriving step, including those out of order.
            ++m_received;
            m_latencies.push_back(static_cast<float>(latency / 1e6));
            break;
        }
        default:
            break;
        }
    }

    int Received()
    {
        std::lock_guard lock(m_lock);
        return m_received;
    }
    int OutOfOrder()
    {
        std::lock_guard lock(m_lock);
        return m_outOfOrder;
    }
    // Moves the list out instead of copying it, so it is meant for one call, after the run.
    std::vector<float> TakeLatencies()
    {
        std::lock_guard lock(m_lock);
        return std::move(m_latencies);
    }

private:
    const int m_id;
    HANDLE m_loggedIn;
    DWORD m_permission = 0;
    // Guards the four members below, which the message handler changes while main polls Received.
    std::mutex m_lock;
    std::vector<int> m_next;
    int m_received = 0;
    int m_outOfOrder = 0;
    std::vector<float> m_latencies;
};

// Megabytes a second through one loopback TCP connection, 1 GiB in 1 MiB writes.
double LoopbackThroughput()
{
    CSocketHandle listener;
    // Port 0 lets the system pick a free port, which GetSockName then reads back for the client.
    listener.CreateSocket(L"127.0.0.1", L"0", AF_INET, SOCK_STREAM, 0);
    SockAddrIn address;
    address.ss_family = AF_INET;
    listener.GetSockName(address);
    CString port;
    port.Format(L"%u", address.Port());
    CSocketHandle client;
    client.ConnectTo(L"127.0.0.1", L"127.0.0.1", port, AF_INET, SOCK_STREAM, 0);
    CSocketHandle server;
    server.Attach(CSocketHandle::Accept(listener.GetSocket()));
    constexpr UINT kBlock = 1024 * 1024;
    constexpr ULONGLONG kTotal = 1024ULL * kBlock;
    const auto start = Clock::now();
    // Reading needs its own thread: 1 GiB does not fit in the socket buffers, so a writer with
    // nobody reading would stall.
    std::thread reader([&] {
        std::vector<BYTE> buffer(kBlock);
        ULONGLONG read = 0;
        while (read < kTotal) {
            const int got = server.Read(buffer.data(), kBlock, nullptr, static_cast<DWORD>(-1));
            if (got <= 0)
                break;
            read += static_cast<ULONGLONG>(got);
        }
    });
    const std::vector<BYTE> block(kBlock, 0x5A);
    for (ULONGLONG sent = 0; sent < kTotal; sent += kBlock)
        client.Write(block.data(), kBlock, nullptr, 10000);
    // The clock stops only after the reader is done, so data still in the buffers is not counted
    // as delivered.
    reader.join();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    return static_cast<double>(kTotal) / (1024.0 * 1024.0) / seconds;
}

}  // namespace

int main()
{
    test::TestSharingServer server;
    server.SetResult(L"22.40.0", 6);
    // Declared after the server, so the clients are destroyed first, also on the early return
    // below.
    std::vector<std::unique_ptr<CountingClient>> clients;
    for (int i = 0; i < kClients; ++i) {
        CString user;
        user.Format(L"user%d", i);
        server.AddUser(user, L"bench", L"salt", 1);
        // The loop index is at once the client's place in the vector, its sender id and its slot
        // in every m_next.
        clients.push_back(std::make_unique<CountingClient>(i, kClients));
        if (!clients.back()->LogIn(server.GetPortText(), user)) {
            std::printf("client %d did not log in\n", i);
            return 1;
        }
    }

    std::atomic<bool> sampling = true;
    std::size_t largestBlockList = 0;
    // Walks the vector without a lock, so clients must not change until this thread is joined. The
    // maximum is a plain variable because main reads it only after the join.
    std::thread sampler([&] {
        while (sampling) {
            for (const auto& client : clients)
                largestBlockList = std::max(largestBlockList, client->GetReceiver().GetWaitingBlocks());
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    });

    const auto start = Clock::now();
    std::vector<std::thread> senders;
    for (int i = 0; i < kClients; ++i) {
        senders.emplace_back([&, i] {
            // Seeded by client, so each run sends the same bytes; random ones also leave
            // compression little to gain.
            std::mt19937 random(static_cast<unsigned>(i));
            std::vector<BYTE> filler(kStepBytes - kStepHeader);
            // Spreads the clients over one interval in whole milliseconds: client 3 starts at 60 /
            // 50 = 1 ms, client 49 at 19 ms. Dividing first would give 0 for all.
            auto next = start + kStepEvery * i / kClients;
            // Due times advance from the schedule, not from the last send, so a late step does not
            // delay the later ones.
            for (int number = 0; number < kSteps; ++number, next += kStepEvery) {
                std::this_thread::sleep_until(next);
                for (BYTE& byte : filler)
                    byte = static_cast<BYTE>(random());
                clients[static_cast<std::size_t>(i)]->SendStep(number, filler);
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();
    // Each client hears every sender but itself: 1500 * 49 = 73,500 steps.
    const int expected = kSteps * (kClients - 1);
    const auto drainUntil = Clock::now() + std::chrono::seconds(10);
    auto allIn = [&] {
        return std::all_of(clients.begin(), clients.end(), [&](const auto& client) { return client->Received() >= expected; });
    };
    // Ends early once all steps are in; the deadline keeps a lost step from hanging the run, and
    // the time below then includes the full wait.
    while (!allIn() && Clock::now() < drainUntil)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    const double runSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    sampling = false;
    sampler.join();

    int fewest = expected;
    int most = 0;
    int outOfOrder = 0;
    std::vector<float> latencies;
    for (const auto& client : clients) {
        fewest = std::min(fewest, client->Received());
        most = std::max(most, client->Received());
        outOfOrder += client->OutOfOrder();
        std::vector<float> own = client->TakeLatencies();
        latencies.insert(latencies.end(), own.begin(), own.end());
    }
    std::sort(latencies.begin(), latencies.end());
    // Needs the sorted list and rounds the index down: of 101 values, 0.99 picks index 99. With no
    // values it gives 0.
    const auto percentile = [&](double share) {
        return latencies.empty() ? 0.0 : latencies[static_cast<std::size_t>(share * static_cast<double>(latencies.size() - 1))];
    };
    rusage usage{};
    // The peak covers the whole process, including the collected latencies, and is read before the
    // loopback test adds its own buffers.
    getrusage(RUSAGE_SELF, &usage);
    const double peakMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;

    std::printf("sharing relay: %d clients, a %d-byte step every %lld ms for %lld s, relayed unpacked\n", kClients,
                kStepBytes, static_cast<long long>(kStepEvery.count()), static_cast<long long>(kSending.count()));
    std::printf("  steps sent per client          %d\n", kSteps);
    std::printf("  steps received per client      %d to %d of %d, %d out of order   (goal: all, none)\n", fewest, most,
                expected, outOfOrder);
    std::printf("  relay latency median           %.2f ms   (goal: under 20 ms)\n", percentile(0.5));
    std::printf("  relay latency 99th percentile  %.2f ms   (goal: under 250 ms)\n", percentile(0.99));
    std::printf("  largest raw-block list         %zu blocks (sampled every 10 ms)\n", largestBlockList);
    std::printf("  peak resident memory           %.1f MB   (goal: under 300 MB; server and clients together)\n",
                peakMegabytes);
    std::printf("  run until every step arrived   %.1f s   (goal: within 35 s)\n", runSeconds);
    // Closes the sharing connections first, so that they do not compete with the throughput
    // measurement.
    clients.clear();
    std::printf("  loopback TCP throughput        %.0f MB/s (1 GiB through one connection)\n", LoopbackThroughput());
    return 0;
}
