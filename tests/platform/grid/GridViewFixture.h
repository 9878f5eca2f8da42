#pragma once

#include "platform/grid/GridView.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

// A grid view of the test's class filling a 300 x 100 popup, with 3 rows and 3 columns of the
// default sizes: the columns 64 pixels wide from x 0, 64, 128 and 192, the rows 20 high from y 0,
// 20, 40 and 60.
template <class View>
class GridViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100}, 0, m_hostExStyle);
        // The view deletes itself as its window goes.
        m_view = new View;
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100},
            CWnd::FromHandle(m_host), 1));
        ASSERT_TRUE(m_view->SetRowCount(3));
        ASSERT_TRUE(m_view->SetColCount(3));
    }
    void TearDown() override { DestroyWindow(m_host); }

    // Set before SetUp; the view takes the host's layout.
    DWORD m_hostExStyle = 0;
    ScriptedWindow m_script;
    HWND m_host = nullptr;
    View* m_view = nullptr;
};
