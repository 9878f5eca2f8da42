#pragma once
// Two windows, each on a thread of its own, connected to the relay of one file as two users, each
// showing a document of its own opened from the relay's file, in the English vocabulary.

#include "controls/CalendarDates.h"
#include "document/VantorDoc.h"
#include "document/VantorDocDates.h"
#include "platform/mfc/WinApp.h"
#include "tests/document/TestAppThreads.h"
#include "tests/document/TestDocObjModel.h"
#include "tests/document/TestDocWindows.h"
#include "tests/document/TestSharingRelay.h"
#include "tests/support/EnglishVocabulary.h"

#include <gtest/gtest.h>

namespace test {

class SharingWindowsTest : public testing::Test {
protected:
    SharingWindowsTest()
    {
        SetDocumentDates({&AddWeekDates, &AddMonthDates});
        m_firstDocument = m_firstClient.Open();
        m_secondDocument = m_secondClient.Open();
    }
    // Before the test's own members go: nothing the relay delivered is still being applied.
    void TearDown() override
    {
        EXPECT_TRUE(m_firstClient.ApplyDeliveries());
        EXPECT_TRUE(m_secondClient.ApplyDeliveries());
    }
    ~SharingWindowsTest() override
    {
        m_first.Close();
        m_second.Close();
        SetDocumentDates({});
    }

    CWinApp m_app{L"SharingWindowsTest"};
    EnglishVocabulary m_english{m_app};
    TestThreadMap m_map;
    TestViewLog m_log;
    TestDocWindow m_first{m_map, m_log};
    TestDocWindow m_second{m_map, m_log};
    TestSharingRelay m_relay;
    TestSharingClient& m_firstClient = m_relay.Connect(m_first, L"Ann");
    TestSharingClient& m_secondClient = m_relay.Connect(m_second, L"Ben");
    CVantorDoc* m_firstDocument = nullptr;
    CVantorDoc* m_secondDocument = nullptr;
    TestDocObjModel m_objModel;
};

}  // namespace test
