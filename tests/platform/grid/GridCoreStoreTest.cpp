/*
 * Checks the path of StoreCellText: the read-only lock and the grid's bounds come first, then
 * IsCellEditable, then the write, then OnCellTextStored. A test grid overrides both hooks to log
 * each call, to replace the check's answer or to throw, so the log shows how far a store got. The
 * cell's final text shows whether the write was kept.
 */
#include "platform/grid/GridCore.h"
#include "platform/win/NativeText.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Narrow(const CString& text)
{
    return WideToUtf8(static_cast<LPCTSTR>(text));
}

enum class Throws { none, check, stored };

// An unset answer leaves the decision to the core's own check, while a set one overrules it either
// way.
class StoreHookGrid : public CGXGridCore {
public:
    std::optional<bool> answer;
    Throws throws = Throws::none;
    std::vector<std::string> seen;

protected:
    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override
    {
        // Logged before the throw, so a hook that throws still shows that it was called.
        seen.push_back("check " + Narrow(text) + " flags " + std::to_string(flags));
        if (throws == Throws::check)
            throw std::runtime_error("check");
        return answer ? *answer : CGXGridCore::IsCellEditable(row, col, text, flags, style);
    }
    void OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle&) override
    {
        // Reads the cell while the hook runs. The expected "stored new over new" proves that the
        // text is already in the cell by then.
        seen.push_back("stored " + Narrow(text) + " over " + Narrow(GetCells().GetValue(row, col)) + " flags " +
            std::to_string(flags));
        if (throws == Throws::stored)
            throw std::runtime_error("stored");
    }
};

}  // namespace

TEST(GridCoreStoreTest, StoresThroughTheCheckAndTheHook)
{
    struct Case {
        const char* name;
        std::optional<bool> answer;
        bool readOnlyCell;
        bool locked;
        int row;
        Throws throws;
        BOOL result;
        const char* value;
        std::vector<std::string> seen;
    };
    // A refusal by the check still returns TRUE with the old text kept; FALSE is for the lock and
    // for a row outside, where no hook is called. A hook that throws after the write brings the
    // old text back.
    const Case cases[] = {
        {"stored", std::nullopt, false, false, 2, Throws::none, TRUE, "new", {"check new flags 5", "stored new over new flags 5"}},
        {"refused by the check", false, false, false, 2, Throws::none, TRUE, "old", {"check new flags 5"}},
        {"a read-only cell", std::nullopt, true, false, 2, Throws::none, TRUE, "old", {"check new flags 5"}},
        {"a read-only cell let through", true, true, false, 2, Throws::none, TRUE, "new",
            {"check new flags 5", "stored new over new flags 5"}},
        {"the read-only lock", true, false, true, 2, Throws::none, FALSE, "old", {}},
        {"outside the grid", true, false, false, 4, Throws::none, FALSE, "old", {}},
        {"a check that throws", std::nullopt, false, false, 2, Throws::check, FALSE, "old", {"check new flags 5"}},
        {"a hook that throws", std::nullopt, false, false, 2, Throws::stored, FALSE, "old",
            {"check new flags 5", "stored new over new flags 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHookGrid grid;
        // Three rows, so row 4 in the case "outside the grid" is one past the end.
        ASSERT_TRUE(grid.SetRowCount(3));
        ASSERT_TRUE(grid.SetColCount(3));
        ASSERT_TRUE(grid.SetValueRange(CGXRange(2, 2), CString(L"old")));
        CGXStyle readOnly;
        readOnly.m_readOnly = c.readOnlyCell;
        ASSERT_TRUE(grid.SetStyleRange(CGXRange(2, 2), readOnly));
        grid.GetParam().m_bReadOnly = c.locked;
        grid.answer = c.answer;
        grid.throws = c.throws;
        if (c.throws == Throws::none) {
            EXPECT_EQ(grid.StoreCellText(c.row, 2, CString(L"new"), 5), c.result);
        } else {
            // An exception reaches the caller, so the result given in these cases is not compared.
            EXPECT_THROW(grid.StoreCellText(c.row, 2, CString(L"new"), 5), std::runtime_error);
        }
        // Cell 2, 2 is read even when another row was the target, so a store outside must leave it
        // alone too.
        EXPECT_EQ(Narrow(grid.GetCells().GetValue(2, 2)), c.value);
        EXPECT_EQ(grid.seen, c.seen);
    }
}
