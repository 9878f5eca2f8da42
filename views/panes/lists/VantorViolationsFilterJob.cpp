/*
 * Decides on a job's thread which violation rows stay visible and passes the flags to the list
 * window. Start moves the rows into a new job and hands its ownership to the base class; Work
 * later reads only those members, and sends the flags, a redraw and the empty-text update in that
 * order.
 */
#include "views/panes/lists/VantorViolationsFilterJob.h"

#include "document/VantorDoc.h"

#include <memory>
#include <utility>

CVantorViolationsFilterJob::CVantorViolationsFilterJob(CListThreads& queue, CVantorDoc& document, HWND listWindow)
    : CVantorPaneJob(queue, document, listWindow, true)
{
}

bool CVantorViolationsFilterJob::Start(CListThreads& queue, CVantorDoc& document, HWND listWindow,
                                       std::vector<CVantorViolationRow> rows, const CDataObjs& objects, int mask,
                                       int rowsState)
{
    // The constructor is private, so std::make_unique could not reach it.
    std::unique_ptr<CVantorViolationsFilterJob> job(new CVantorViolationsFilterJob(queue, document, listWindow));
    job->m_rows = std::move(rows);
    job->m_objects = objects;
    job->m_mask = mask;
    job->m_rowsState = rowsState;
    return CVantorPaneJob::Start(std::move(job), "ShowCheckedViolationsThread");
}

void CVantorViolationsFilterJob::Work()
{
    const int rows = static_cast<int>(m_rows.size());
    std::vector<int> hidden(m_rows.size(), 0);
    for (int index = 0; index < rows && !IsStopped(); ++index) {
        ReportProgress((index + 1) * 100 / rows);
        hidden[static_cast<std::size_t>(index)] =
            m_rows[static_cast<std::size_t>(index)].PassesFilter(m_objects, m_mask) ? 0 : 1;
    }
    // A stopped pass leaves unvisited rows at 0, which would show them, so its flags are not sent.
    // List rows count from 1: hidden[0] belongs to row 1. The pointers lead to locals, so the
    // receiver must finish with them before Work returns.
    if (rows > 0 && !IsStopped()) {
        int first = 1;
        int last = rows;
        Call(ViolationsListOperation::kShowRows, {&m_rowsState, &first, &last, hidden.data()});
        Call(ViolationsListOperation::kRedraw, {});
    }
    Call(ViolationsListOperation::kUpdateEmptyText, {});
}
