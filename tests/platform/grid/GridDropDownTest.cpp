#include "platform/grid/GridDropDown.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// The popups set it on the UI thread; a frame may read it from another thread's activation.
TEST(GridDropDownTest, ReadsWhatThePopupSet)
{
    EXPECT_FALSE(IsGridDropDownOpen());
    SetGridDropDownOpen(true);
    bool seen = false;
    std::thread([&seen] { seen = IsGridDropDownOpen(); }).join();
    EXPECT_TRUE(seen);
    SetGridDropDownOpen(false);
    EXPECT_FALSE(IsGridDropDownOpen());
}

}  // namespace
