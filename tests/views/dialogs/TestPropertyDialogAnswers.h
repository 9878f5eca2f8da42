#pragma once
// For the tests of property dialogs that check their rows as OK is pressed: the edits made, OK
// answered, and the balloon of a refusal read with the row it points at before the dialog is
// cancelled. The rows from first to last are those a balloon may point at.

#include "tests/views/dialogs/TestTermsTimetable.h"

#include <functional>
#include <optional>
#include <vector>

namespace test {

template <class Dialog, DWORD kFirstRow, DWORD kLastRow>
class PropertyDialogAnswersTest : public TermsDialogsTest {
protected:
    using Scripted = ScriptedDialog<Dialog>;
    struct Outcome {
        INT_PTR result = 0;
        CString tip;
        std::optional<DWORD> tipRow;
    };

    // The balloon's text and the row it points at, none when no balloon shows. Rows next to each
    // other share an edge: the one expected is asked first.
    static void ReadTip(Scripted& open, Outcome& outcome, std::optional<DWORD> expected)
    {
        outcome.tip = TipText();
        if (outcome.tip.IsEmpty())
            return;
        const CRect tip = TipRect();
        std::vector<DWORD> rows;
        if (expected)
            rows.push_back(*expected);
        for (DWORD row = kFirstRow; row <= kLastRow; ++row)
            rows.push_back(row);
        for (const DWORD row : rows) {
            const HTREEITEM item = open.FindRow(row);
            if (!outcome.tipRow && item != nullptr && !open.GetTree().IsItemHidden(item)
                && PointsAt(tip, open.GetTree().GetItemScreenRect(item, true, 1, false)))
                outcome.tipRow = row;
        }
    }
    // The edits, then OK; a balloon shows a moment after it is asked for.
    Outcome Answer(Scripted& dialog, std::optional<DWORD> expected, const std::function<void(Scripted&)>& edits)
    {
        Outcome outcome;
        outcome.result = dialog.Run({
            [&](Scripted& open) {
                edits(open);
                open.OnAnswer(IDOK);
                this->Pass(10);
            },
            [&](Scripted& open) {
                ReadTip(open, outcome, expected);
                if (::IsWindow(open.m_hWnd))
                    open.OnAnswer(IDCANCEL);
            },
        });
        return outcome;
    }
};

}  // namespace test
