#pragma once
// The filter pass of the side pane's violations list on the view's queue of list jobs: it decides for
// each row whether the Type filter's mask and the selection leave it shown. The starter hands it a
// copy of the rows and a number for the rows' current state; the list applies the flags only while
// its rows are still in that state, so that a refill or a sort meanwhile is never overwritten with
// flags meant for other rows.

#include "foundation/data/DataObjs.h"
#include "foundation/threads/ListThreads.h"
#include "platform/ui/WindowTypes.h"
#include "views/panes/lists/VantorPaneJob.h"
#include "views/panes/lists/VantorViolationRow.h"

#include <vector>

class CVantorDoc;

// The WM_APP_THREAD_CALL operations of the pass, which the list window answers.
namespace ViolationsListOperation {
inline constexpr int kShowRows = 0;  // rows' state, first row, last row, int flags: 1 hidden, 0 shown
inline constexpr int kRedraw = 1;
inline constexpr int kUpdateEmptyText = 2;  // with the selection's information
inline constexpr int kUpdateSelectionInfo = 3;
}  // namespace ViolationsListOperation

class CVantorViolationsFilterJob final : public CVantorPaneJob {
public:
    // The rows are those of 1 to the last; the objects empty unless the selection tab is active.
    static bool Start(CListThreads& queue, CVantorDoc& document, HWND listWindow,
                      std::vector<CVantorViolationRow> rows, const CDataObjs& objects, int mask, int rowsState);

private:
    CVantorViolationsFilterJob(CListThreads& queue, CVantorDoc& document, HWND listWindow);

    void Work() override;

    std::vector<CVantorViolationRow> m_rows;
    CDataObjs m_objects;
    int m_mask = 0;
    int m_rowsState = 0;
};
