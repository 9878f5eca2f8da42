/*
 * Checks that nested wait cursors are counted and that the last end brings back the cursor from
 * before the first begin. CWaitCursor objects and direct calls both reach the application's
 * DoWaitCursor, which keeps the count. The fixture starts each test from the arrow.
 */
#include "platform/mfc/WaitCursor.h"
#include "platform/mfc/WinApp.h"

#include "platform/ui/input/Cursor.h"

#include <gtest/gtest.h>

namespace wait_cursor_test {

// Ignores a restore while no wait cursor is shown, as the program's application does.
class CWaitingApp : public CWinApp {
public:
    CWaitingApp() : CWinApp(L"WaitCursorTest") {}

    void DoWaitCursor(int code) override
    {
        // Code 0 is a restore, 1 a begin and -1 an end. Begins and ends must always reach the base
        // class, or the count would drift.
        if (code == 0 && m_nWaitCursorCount == 0)
            return;
        CWinApp::DoWaitCursor(code);
    }
};

class WaitCursor : public ::testing::Test {
protected:
    void SetUp() override { m_before = SetCursor(m_arrow); }
    void TearDown() override { SetCursor(m_before); }

    CWaitingApp m_app;
    const HCURSOR m_arrow = Cursor::SystemCursor(IDC_ARROW);
    const HCURSOR m_beam = Cursor::SystemCursor(IDC_IBEAM);
    const HCURSOR m_wait = Cursor::SystemCursor(IDC_WAIT);
    HCURSOR m_before = nullptr;
};

TEST_F(WaitCursor, NestedWaitsShowTheWaitCursorUntilTheLastEndsAndThenTheOneBefore)
{
    {
        CWaitCursor outer;
        EXPECT_EQ(GetCursor(), m_wait);
        // Stands for code that changes the cursor during a wait. The beam must not be remembered:
        // the inner end shows the wait cursor, and the outer end the arrow.
        SetCursor(m_beam);
        {
            CWaitCursor inner;
            EXPECT_EQ(GetCursor(), m_wait);
            EXPECT_EQ(m_app.m_nWaitCursorCount, 2);
        }
        EXPECT_EQ(GetCursor(), m_wait) << "the inner end leaves the outer wait";
        SetCursor(m_beam);
        outer.Restore();
        EXPECT_EQ(GetCursor(), m_wait);
    }
    EXPECT_EQ(GetCursor(), m_arrow) << "the cursor before the first begin";
    EXPECT_EQ(m_app.m_nWaitCursorCount, 0);
}

TEST_F(WaitCursor, AnEndOrARestoreWithoutABeginChangesNothing)
{
    // The count must stay at 0. At -1, the begin further down would only bring it back to 0.
    m_app.EndWaitCursor();
    EXPECT_EQ(m_app.m_nWaitCursorCount, 0);
    EXPECT_EQ(GetCursor(), m_arrow);
    m_app.RestoreWaitCursor();
    // The qualified call goes past the override, so the base class must also ignore a restore
    // while nothing is counted.
    m_app.CWinApp::DoWaitCursor(0);
    EXPECT_EQ(GetCursor(), m_arrow);
    EXPECT_EQ(m_app.m_nWaitCursorCount, 0);

    m_app.BeginWaitCursor();
    EXPECT_EQ(GetCursor(), m_wait);
    m_app.EndWaitCursor();
    EXPECT_EQ(GetCursor(), m_arrow) << "an earlier unmatched end does not keep the wait cursor";
}

}  // namespace wait_cursor_test
