#pragma once

#include "controls/ControlMessages.h"
#include "grid/list/ListBase.h"
#include "platform/grid/GridRange.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/support/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// A row's data that counts the objects alive and says which row it was made for.
class NumberedRowData : public CListRowData {
public:
    explicit NumberedRowData(int number) : number(number) { ++alive; }
    ~NumberedRowData() override { --alive; }

    const int number;
    static inline int alive = 0;
};

// A list that numbers the rows' data it makes (or makes none) and notes each renumbering.
class RecordingList : public CListBase {
public:
    std::unique_ptr<CListRowData> CreateRowData() override
    {
        return makesData ? std::make_unique<NumberedRowData>(++made) : nullptr;
    }
    void SetRowDataIndex(CListRowData* data, int row) override
    {
        const auto* numbered = dynamic_cast<NumberedRowData*>(data);
        renumbered.emplace_back(numbered ? numbered->number : 0, row);
    }
    CString GetCallbackText(int, int, const CGXStyle&, const CString*) override { return callbackText; }
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override
    {
        return !(refused && refused->m_nTop == row && refused->m_nLeft == col)
               && CListBase::IsCellEditable(row, col, text, flags, style);
    }
    void SetColumnShares(std::vector<int> weights, std::vector<int> fixedWidths)
    {
        m_columnWeights = std::move(weights);
        m_columnFixedWidths = std::move(fixedWidths);
    }
    using CListBase::GetPrintRect;
    using CListBase::OnDraw;

    bool makesData = true;
    int made = 0;
    // Data number (0 for none) and row.
    std::vector<std::pair<int, int>> renumbered;
    CString callbackText;
    std::vector<UINT> commands;
    // A cell whose stores the list refuses.
    std::optional<CGXRange> refused;
};

// A process-wide setting changed for a test's lifetime.
template <class T>
class ScopedSetting {
public:
    ScopedSetting(T& setting, T value) : m_setting(setting), m_before(setting) { m_setting = value; }
    ~ScopedSetting() { m_setting = m_before; }
    ScopedSetting(const ScopedSetting&) = delete;
    ScopedSetting& operator=(const ScopedSetting&) = delete;

private:
    T& m_setting;
    const T m_before;
};

// One notice to the owner, with a copy of its range (none when it came without one).
struct ListNotice {
    UINT message = 0;
    std::optional<CGXRange> range;
};

// A RecordingList of 3 rows and 3 columns, set up, filling a 300 x 100 popup that notes the
// list's notices.
class ListViewFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_host = m_script.Create(nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 100});
        // The view deletes itself as its window goes.
        m_list = new RecordingList;
        ASSERT_TRUE(m_list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 300, 100},
            CWnd::FromHandle(m_host), 1));
        m_list->OnInitialUpdate();
        ASSERT_TRUE(m_list->SetRowCount(3));
        ASSERT_TRUE(m_list->SetColCount(3));
    }
    void TearDown() override { DestroyWindow(m_host); }

    std::optional<LRESULT> Owner(HWND, UINT message, WPARAM, LPARAM lParam)
    {
        if (message < WM_APP_LIST_NOTIFY_FIRST || message > WM_APP_LIST_NOTIFY_LAST)
            return std::nullopt;
        auto* range = reinterpret_cast<CGXRange*>(lParam);
        notices.push_back({message, range ? std::optional<CGXRange>(*range) : std::nullopt});
        if (refuseEdits && message == WM_APP_LIST_EDIT_ENDED && range)
            range->m_bValid = FALSE;
        return 0;
    }

    // Cells that the list is filled with: "r<row>c<col>".
    void Fill(int rows, int cols)
    {
        ASSERT_TRUE(m_list->SetRowCount(rows));
        ASSERT_TRUE(m_list->SetColCount(cols));
        for (int row = 1; row <= rows; ++row)
            for (int col = 1; col <= cols; ++col)
                m_list->GetCells().SetValue(row, col, CellText(row, col));
    }
    static CString CellText(int row, int col)
    {
        CString text;
        text.Format(L"r%dc%d", row, col);
        return text;
    }

    std::vector<ListNotice> notices;
    // The owner refuses every edit as it ends.
    bool refuseEdits = false;
    ScriptedWindow m_script{[this](HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        return Owner(window, message, wParam, lParam);
    }};
    HWND m_host = nullptr;
    RecordingList* m_list = nullptr;
};
