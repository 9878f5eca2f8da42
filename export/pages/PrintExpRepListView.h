#pragma once
// The report grid that prints: hidden, loaded with one report at a time, it maps the grid's screen
// units onto the printer's, mirrored for a right-to-left language, splits the report into pages
// across and down, and keeps a row's detail rows on the page of their row.

#include "grid/reports/RepListView.h"
#include "platform/mfc/values/Rect.h"

#include <vector>

struct CPrintInfo;

class CPrintExpRepListView final : public CRepListView {
    DECLARE_DYNCREATE(CPrintExpRepListView)

public:
    CPrintExpRepListView();

    // While printing, the grid's units become the device's by their dots per inch.
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    // A new draw rectangle becomes the grid's page, and the report is laid out anew for its width.
    void OnPrintRect(CDC* dc, CPrintInfo* info);
    // The page breaks of the attached report and the number of pages, down first, then across; the
    // context is as it was afterwards.
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // The print record's current page: the title and caption rows, then the page's own rows.
    void OnPrint(CDC* dc, CPrintInfo* info);
    // The title row's text, which each page of a report of several pages numbers.
    void SetTitleText(const CString& title);

    // The kit's break, moved up to the row that detail rows continue, so that none begins a page; the
    // kit's break stands where the page would then not advance.
    int NextRowBreak(int first, int extent) const;
    // The first row (column) of every page and, last, one past the last line.
    const std::vector<int>& GetRowBreaks() const { return m_rowBreaks; }
    const std::vector<int>& GetColBreaks() const { return m_colBreaks; }

private:
    bool IsDetailRow(int gridRow) const;

    CRect m_printRect;
    std::vector<int> m_rowBreaks;
    std::vector<int> m_colBreaks;
    std::vector<bool> m_detailRows;  // by grid row, while printing
};
