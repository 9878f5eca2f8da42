#pragma once
// A report's table in memory: the widths it was given, on a window and a screen of the test's sizes.

#include "reports/RepTableSink.h"

#include <map>

namespace test {

class TestReportTable final : public CRepTableSink {
public:
    TestReportTable(bool print, int windowWidth, int screenWidth)
        : m_print(print), m_windowWidth(windowWidth), m_screenWidth(screenWidth)
    {
    }

    bool IsPrintTable() const override { return m_print; }
    int GetWindowWidth() const override { return m_windowWidth; }
    int GetScreenWidth() const override { return m_screenWidth; }
    int GetScrollBarWidth() const override { return kScrollBarWidth; }
    void SetColumnWidth(int gridColumn, int width) override { widths[gridColumn] = width; }

    static constexpr int kScrollBarWidth = 15;
    std::map<int, int> widths;  // by grid column

private:
    bool m_print;
    int m_windowWidth;
    int m_screenWidth;
};

}  // namespace test
