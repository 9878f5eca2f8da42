/*
 * Checks how the WriteLog calls turn their parameters into one message and how a CUtilLogs set
 * passes it to its sinks. RecordingLog replaces the writing step of a sink and appends what
 * arrives to a vector shared by the sinks of a test, so the vector shows content and order
 * together. A counter raised in its destructor shows who deletes a sink. Entries must outlive the
 * sinks that refer to them, which decides the order of declarations throughout.
 */
#include "foundation/log/UtilLogs.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogMessage.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <vector>

namespace {

// One message as one sink received it. The defaulted comparison covers the four members, so whole
// vectors can be compared.
struct Entry {
    int sink = 0;
    int level = 0;
    CString user;
    CString message;

    bool operator==(const Entry&) const = default;
};

// GoogleTest finds this by the argument's type when a comparison fails. The calls for the two
// texts go to a different overload, so it doesn't call itself.
void PrintTo(const Entry& entry, std::ostream* out)
{
    *out << "sink " << entry.sink << " level " << entry.level << " ";
    PrintTo(entry.user, out);
    *out << " ";
    PrintTo(entry.message, out);
}

// A sink without files that keeps what reaches it, and says when it goes.
class RecordingLog : public CUtilLog {
public:
    // The empty folder, the echo switched off and the null notify leave the base class with
    // nothing to write to. The vector is held by reference, and deleted may be null when a test
    // doesn't count deletions.
    RecordingLog(int sink, std::vector<Entry>& entries, int* deleted = nullptr)
        : CUtilLog(CString(), false, 2, nullptr, false)
        , m_sink(sink)
        , m_entries(entries)
        , m_deleted(deleted)
    {
    }
    ~RecordingLog() override
    {
        if (m_deleted)
            ++*m_deleted;
    }

private:
    // Called by the base class once the parameters have been joined, so GetText gives the finished
    // message.
    void WriteEntry(int level, const CString& user, const CUtilLogMessage& message) override
    {
        m_entries.push_back({m_sink, level, user, message.GetText()});
    }

    int m_sink;
    std::vector<Entry>& m_entries;
    int* m_deleted;
};

class UtilLogsTest : public testing::Test {
protected:
    // The set was made with true and so takes over the new sink; nothing else deletes it.
    UtilLogsTest() { m_logs.Add(new RecordingLog(0, m_entries)); }

    std::vector<CString> Messages() const
    {
        std::vector<CString> messages;
        for (const Entry& entry : m_entries)
            messages.push_back(entry.message);
        return messages;
    }

    // Declared before m_logs and therefore destroyed after it, since the sinks in the set refer to
    // this vector.
    std::vector<Entry> m_entries;
    CUtilLogs m_logs{true};
};

TEST_F(UtilLogsTest, EachCallJoinsItsParametersWithBlanks)
{
    struct Case {
        const char* what;
        std::function<void(const CUtilLogs&)> call;
        const wchar_t* message;
    };
    const Case cases[] = {
        {"WriteLog", [](const CUtilLogs& logs) { WriteLog(logs, 3, L"u", L"one"); }, L"one"},
        {"WriteLog2", [](const CUtilLogs& logs) { WriteLog2(logs, 3, L"u", L"one", L"two"); }, L"one two"},
        {"WriteLog3", [](const CUtilLogs& logs) { WriteLog3(logs, 3, L"u", L"1", L"2", L"3"); }, L"1 2 3"},
        {"WriteLog4", [](const CUtilLogs& logs) { WriteLog4(logs, 3, L"u", L"1", L"2", L"3", L"4"); }, L"1 2 3 4"},
        {"WriteLog5",
         [](const CUtilLogs& logs) { WriteLog5(logs, 3, L"u", L"1", L"2", L"3", L"4", L"5"); }, L"1 2 3 4 5"},
        {"WriteLog6 takes eight",
         [](const CUtilLogs& logs) { WriteLog6(logs, 3, L"u", L"1", L"2", L"3", L"4", L"5", L"6", L"7", L"8"); },
         L"1 2 3 4 5 6 7 8"},
        {"empty texts are passed over",
         [](const CUtilLogs& logs) {
             // A null pointer and an empty string count alike as empty text. They add no blank
             // either, so the result is "a b" with a single one.
             WriteLog5(logs, 3, L"u", L"", L"a", static_cast<LPCTSTR>(nullptr), CString(), L"b");
         },
         L"a b"},
        {"blanks inside texts stay", [](const CUtilLogs& logs) { WriteLog2(logs, 3, L"u", L" a ", L"b  c"); },
         L" a  b  c"},
        {"nothing but empty texts", [](const CUtilLogs& logs) { WriteLog2(logs, 3, L"u", L"", CString()); }, L""},
    };
    for (const Case& c : cases) {
        m_entries.clear();
        c.call(m_logs);
        // Comparing with a vector of one also proves that a call makes exactly one entry, even if
        // its texts are all empty. In the case with inner blanks, " a " plus the joining blank
        // plus "b  c" gives " a  b  c".
        EXPECT_EQ(Messages(), std::vector<CString>{c.message}) << c.what;
    }
}

TEST_F(UtilLogsTest, NumbersAreWrittenByTheirOwnType)
{
    struct Case {
        const char* what;
        // The type of the initialiser picks the conversion, which is why the numbers in the table
        // are cast. 0xFFFFFFFF as a DWORD must read 4294967295 and not -1.
        CUtilLogParam parameter;
        const wchar_t* text;
    };
    // The two extreme values are those of 64-bit pointer-sized types, -2^63 and 2^64 - 1. The text
    // with %d and %s must come through unchanged, so parameters are never used as a format.
    const Case cases[] = {
        {"signed pointer-sized", static_cast<INT_PTR>(-42), L"-42"},
        {"signed pointer-sized, least", std::numeric_limits<INT_PTR>::min(), L"-9223372036854775808"},
        {"unsigned pointer-sized", std::numeric_limits<UINT_PTR>::max(), L"18446744073709551615"},
        {"system error code", static_cast<DWORD>(0xFFFFFFFF), L"4294967295"},
        {"system error code, zero", static_cast<ULONG>(0), L"0"},
        {"text", CString(L"\u00E9t\u00E9 %d %s"), L"\u00E9t\u00E9 %d %s"},
    };
    for (const Case& c : cases) {
        m_entries.clear();
        WriteLog(m_logs, 1, L"u", c.parameter);
        EXPECT_EQ(Messages(), std::vector<CString>{c.text}) << c.what;
        EXPECT_EQ(c.parameter.m_screenshot, 0u) << c.what;
    }
}

TEST_F(UtilLogsTest, ACallReachesEverySinkInOrderWithItsLevelAndUser)
{
    m_logs.Add(new RecordingLog(1, m_entries));
    WriteLog2(m_logs, 2, L"admin", L"disk", static_cast<DWORD>(112));
    // Both sinks get the same finished text, in the order in which they were added.
    EXPECT_EQ(m_entries, (std::vector<Entry>{{0, 2, L"admin", L"disk 112"}, {1, 2, L"admin", L"disk 112"}}));
}

TEST_F(UtilLogsTest, ASetHoldsAtMostFiveSinks)
{
    // Starts at 1 because the fixture has already added sink 0, so four more fill the set.
    for (int sink = 1; sink < CUtilLogs::kMaxSinks; ++sink)
        EXPECT_TRUE(m_logs.Add(new RecordingLog(sink, m_entries))) << sink;
    EXPECT_EQ(m_logs.GetCount(), 5);
    int deleted = 0;
    // A refused sink stays with the caller even though the set owns its sinks. Keeping it in a
    // unique_ptr frees it exactly once, and the counter shows that the refusal itself deletes
    // nothing.
    const auto sixth = std::make_unique<RecordingLog>(5, m_entries, &deleted);
    EXPECT_FALSE(m_logs.Add(sixth.get()));
    EXPECT_FALSE(m_logs.Add(nullptr));
    EXPECT_EQ(m_logs.GetCount(), 5);

    WriteLog(m_logs, 3, L"u", L"x");
    std::vector<int> sinks;
    for (const Entry& entry : m_entries)
        sinks.push_back(entry.sink);
    EXPECT_EQ(sinks, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(deleted, 0);
}

TEST(UtilLogsOwnershipTest, OnlyAnOwningSetDeletesItsSinksAndCopiesNeverDo)
{
    std::vector<Entry> entries;
    int deleted = 0;
    // Owned here, so the set it is added to must be a borrowing one; otherwise it would be deleted
    // twice.
    const auto kept = std::make_unique<RecordingLog>(0, entries, &deleted);
    {
        CUtilLogs borrowing(false);
        borrowing.Add(kept.get());
    }
    EXPECT_EQ(deleted, 0);
    {
        CUtilLogs owning(true);
        owning.Add(new RecordingLog(1, entries, &deleted));
        owning.Add(new RecordingLog(2, entries, &deleted));
        {
            // The copy refers to the same two sinks without owning them, even though its source
            // does. It may be used only while the owning set lives.
            const CUtilLogs copy(owning);
            EXPECT_EQ(copy.GetCount(), 2);
            WriteLog(copy, 3, L"u", L"through the copy");
        }
        EXPECT_EQ(deleted, 0);
        WriteLog(owning, 3, L"u", L"after the copy");
        // Two sinks times two calls, one through the copy and one after the copy has gone, which
        // shows that the sinks survived it.
        EXPECT_EQ(entries.size(), 4u);
    }
    // The two owned sinks only; the borrowed one is still alive at this point.
    EXPECT_EQ(deleted, 2);
}

}  // namespace
