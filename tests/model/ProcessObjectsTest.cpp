/*
 * Checks global objects of the process as they stand before start-up: texts, maps, the table of
 * choice lists, the auto-save lock, the Hebrew reference date and the two log collections. These
 * globals outlive each test, so a test that changes one has to hand it back, as the lock test does
 * with its hundred slots. The file log can't be handed back, which is why its test compares the
 * text before and after its own entries.
 */
#include "document/ProcessObjects.h"
#include "foundation/calendar/HebrewCalendar.h"
#include "foundation/data/DataObjChoices.h"
#include "foundation/log/UtilLog.h"
#include "foundation/log/UtilLogs.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StringPrinter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// The program folder of the tests has no settings file of the installation, so the defaults hold.
TEST(ProcessObjects, StartInTheirStateBeforeStartUp)
{
    const struct {
        const char* what;
        const CString& text;
    } emptyTexts[] = {
        {"first backup folder", g_strAutoBackupFolders[0]},
        {"second backup folder", g_strAutoBackupFolders[1]},
        {"drop-down class", g_strDropDownWndClass},
        {"tip class", g_strTipWndClass},
        {"tree class", g_strTreeWndClass},
        {"message window class", g_strHelpWndClass},
        {"help start text", g_strHelpStartText},
    };
    for (const auto& row : emptyTexts)
        EXPECT_EQ(row.text, CString()) << row.what;
    EXPECT_TRUE(g_mapCommandsWithOwnText.IsEmpty());
    EXPECT_TRUE(g_mapScrollBarTargets.IsEmpty());
    // The OR of the four edges is 0 only if each edge is 0, while a sum could cancel out, as -5
    // and 5 do.
    EXPECT_EQ(g_rectSizeMoveStart.left | g_rectSizeMoveStart.top | g_rectSizeMoveStart.right
        | g_rectSizeMoveStart.bottom, 0);
    EXPECT_EQ(g_strPartnerPublicHost, CString(L"timetables.velmarin.example"));
    EXPECT_EQ(g_strPartnerBucketHost, CString(L"velmarin-timetables.storage.example"));
}

TEST(ProcessObjects, ChoiceSlotsAreTheCellsKindsInOrderWithEmptyLists)
{
    const int kinds[] = {5, 1, 4, 0, 2, 3};
    // Asserted, not expected: the loop also indexes kinds, and a longer table would read past its
    // end.
    ASSERT_EQ(g_ChoiceSlots.GetCount(), static_cast<int>(std::size(kinds)));
    for (int i = 0; i < g_ChoiceSlots.GetCount(); ++i) {
        EXPECT_EQ(*g_ChoiceSlots.GetKeyAt(i), kinds[i]) << i;
        EXPECT_EQ(g_ChoiceSlots.GetValueAt(i)->GetCount(), 0) << i;
    }
}

TEST(ProcessObjects, AutoSaveLockAdmitsAHundredReadersAtOnce)
{
    // Slots are taken on threads of their own, so that a lock with too few fails the test, not hangs it.
    std::atomic<int> readers = 0;
    std::thread hundred([&readers] {
        for (int reader = 0; reader < 100; ++reader) {
            g_AutoSaveLock.ReadLock();
            ++readers;
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (readers < 100 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (readers < 100) {
        // A thread blocked in ReadLock can't be joined, and destroying a joinable std::thread
        // terminates the process, so it is let go before FAIL leaves the test.
        hundred.detach();
        FAIL() << "readers admitted: " << readers;
    }
    hundred.join();

    std::atomic<bool> admitted = false;
    std::thread another([&admitted] {
        g_AutoSaveLock.ReadLock();
        admitted = true;
        g_AutoSaveLock.ReadUnlock();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(admitted) << "a reader beyond the hundredth";
    // The thread that took the slots has ended, yet they are still held. One release from this
    // thread is enough to let the waiting reader in.
    g_AutoSaveLock.ReadUnlock();
    another.join();
    EXPECT_TRUE(admitted);
    // Starts at 1 because one of the hundred slots was already given back above; 99 releases
    // remain.
    for (int reader = 1; reader < 100; ++reader)
        g_AutoSaveLock.ReadUnlock();
}

int AbsoluteDay(const COleDateTime& date)
{
    CHebrewDate hebrew;
    // A failed conversion is reported here, but the helper still returns a number, so the caller's
    // comparison runs as well.
    EXPECT_TRUE(hebrew.SetFromCivil(date));
    return AbsoluteFromHebrew(hebrew.day, hebrew.month, hebrew.year);
}

TEST(ProcessObjects, HebrewReferenceDateIsDay737501AndEachDayCountsOne)
{
    ASSERT_EQ(HebrewReferenceDate.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(HebrewReferenceDate, COleDateTime(2020, 3, 17, 0, 0, 0));
    EXPECT_EQ(AbsoluteDay(HebrewReferenceDate), 737501);
    EXPECT_EQ(AbsoluteDay(COleDateTime(2020, 3, 17, 23, 59, 59)), 737501);  // the time of day plays no part
    const COleDateTimeSpan day(1, 0, 0, 0);
    COleDateTime later = HebrewReferenceDate;
    COleDateTime earlier = HebrewReferenceDate;
    // 800 days each way cross month and year ends of both calendars, Hebrew leap years included.
    // The first step gives 18 March 2020 as 737502 and 16 March as 737500.
    for (int days = 1; days <= 800; ++days) {
        later += day;
        earlier -= day;
        ASSERT_EQ(AbsoluteDay(later), 737501 + days) << days;
        ASSERT_EQ(AbsoluteDay(earlier), 737501 - days) << days;
    }
    // Far from the reference, and on both sides of the framework's day 0, the count stays whole.
    EXPECT_EQ(AbsoluteDay(COleDateTime(1899, 12, 30, 0, 0, 0)), 693594);
    EXPECT_EQ(AbsoluteDay(COleDateTime(100, 1, 1, 0, 0, 0)), 36160);
    EXPECT_EQ(AbsoluteDay(COleDateTime(9999, 12, 31, 0, 0, 0)), 3652059);
}

// g_logsFile keeps its sinks until the process ends, and has room for few: the test adds its sink
// once, in a folder that lasts as long, and looks only at what each run appends.
class ProcessFileLogSink {
public:
    ProcessFileLogSink()
    {
        const ScopedEnvironment home({{"VANTOR_HOME", m_scratch.Path().c_str()}});
        // SYSTEMTIME puts the weekday before the day of the month: Friday (5), 15 March 2024,
        // 12:00.
        const SYSTEMTIME noon = {2024, 3, 5, 15, 12, 0, 0, 0};
        m_added = g_logsFile.Add(new CUtilLog(L"Log\\", false, 2, nullptr, true, [noon] { return noon; }));
    }

    bool Added() const { return m_added; }
    std::string Text() const
    {
        std::ifstream file(m_scratch.Path() / "Log/Log.htm", std::ios::binary);
        std::ostringstream content;
        content << file.rdbuf();
        return content.str();
    }

private:
    ScratchFolder m_scratch;
    bool m_added = false;
};

TEST(ProcessObjects, TheTraceLogWritesNowhereAndTheFileLogAppendsToItsFile)
{
    // A function static is built on the first pass alone. When the test is repeated in one
    // process, the file already holds the entries of earlier passes.
    static const ProcessFileLogSink sink;
    ASSERT_TRUE(sink.Added());
    const std::string before = sink.Text();
    ASSERT_FALSE(before.empty()) << "the header";

    WriteLog(g_logsTrace, 1, CString(), L"traced entry");
    EXPECT_EQ(g_logsTrace.GetCount(), 0);
    EXPECT_EQ(sink.Text(), before);

    WriteLog(g_logsFile, kLogError, CString(), L"logged entry");
    const std::string text = sink.Text();
    EXPECT_EQ(text.substr(0, before.size()), before);
    // Searches from the old end of the text, so that an entry of an earlier pass can't satisfy the
    // check.
    EXPECT_NE(text.find("logged entry", before.size()), std::string::npos);
    EXPECT_EQ(text.find("traced entry"), std::string::npos);
}

}  // namespace
