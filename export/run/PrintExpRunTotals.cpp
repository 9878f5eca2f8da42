// The totals a set will produce, the progress of a run and the notices after it.

#include "export/run/PrintExpRun.h"

#include "export/run/ExportTargetPhrase.h"
#include "export/run/PrintExpRunHost.h"
#include "options/export/OptExports.h"
#include "vocabulary/PhraseLookup.h"

#include <algorithm>

namespace {

// The page layout's counts, as the settings' editors allow them; larger ones would make cells of no size.
constexpr int kMostPerPage = 100;
constexpr UINT kPhraseTimes = 5840;
constexpr UINT kPhraseFiles = 5783;
constexpr UINT kPhraseActivities = 2507;
constexpr UINT kPhraseDepartments = 6254;
constexpr UINT kPhraseTotalMessages = 5781;
constexpr UINT kPhraseTotalTables = 5862;
constexpr UINT kPhraseTotalFiles = 5276;
constexpr UINT kPhraseTotalPages = 3399;
constexpr UINT kPhraseGenerating = 5818;
constexpr UINT kPhraseNothingToExport = 5836;
constexpr UINT kPhraseNarrowCells = 5837;
constexpr int kPointTimeout = 5000;
constexpr int kNarrowTipTimeout = 10000;

// Zero and negative counts become 1, so the product used as a divisor is never zero: 0 gives 1 and
// 250 gives 100.
int LayoutCount(int value)
{
    return std::clamp(value, 1, kMostPerPage);
}

}  // namespace

// Estimates the totals from the settings alone, without building a table, then stores them in the
// run and puts the caption and value into the item.
void CPrintExpRun::UpdateTotals(CPrintExpTotalsItem& item)
{
    const COptExport& set = GetSetting();
    const int target = set.m_exportTo;
    const bool reports = set.m_contentType == kReports;
    const bool messages = target == COptExport::kExportEmail || target == COptExport::kExportTelegram;
    // Messages go out one per object, so they count like a PDF with a file for each object.
    const bool perFile = messages || (set.m_objectPerFile != 0 && target == COptExport::kExportPdf);
    const int timeSplit = TimeSplit();
    const CSchedFilter filter = GetRunFilter(timeSplit);

    const int kinds = set.m_objTypes.GetCount();
    int objects = set.GetTotalChoiceCount();
    // A report can be made without a chosen object and still yields one table.
    if (reports)
        objects = std::max(objects, 1);
    int sliceCount = 0;
    switch (timeSplit) {
    case 1: sliceCount = filter.m_days.GetCount(); break;
    case 2: sliceCount = filter.GetDayParents().GetCount(); break;
    case 3: sliceCount = filter.GetDayMonths().GetCount(); break;
    case 4: sliceCount = filter.m_terms.GetCount(); break;
    default: break;
    }

    // The page layout matters only on paper and in PDF. For other targets the factors are 1, so
    // the pages equal the tables.
    const bool paged = target == COptExport::kExportPrinter || target == COptExport::kExportPdf;
    const int pagesHorz = paged ? LayoutCount(set.m_pagesHorz) : 1;
    const int pagesVert = paged ? LayoutCount(set.m_pagesVert) : 1;
    const int tablesPerPage = paged ? LayoutCount(set.m_tablesHorz) * LayoutCount(set.m_tablesVert) : 1;

    // With a file per object, the tables and pages are those of one file; the number of files is
    // kept separately.
    const int units = perFile ? 1 : set.m_objectPerPage == 1 ? objects : kinds;
    int tables = units;
    // A report whose period has no slices keeps its one table per unit, while a schedule without
    // slices comes to zero tables.
    if (timeSplit != 0 && !(reports && sliceCount == 0))
        tables = units * sliceCount;
    // With several tables on a page the division rounds up: 7 tables at 4 per page give (7 + 3) /
    // 4 = 2 pages. With one table per page, each table can spread over several sheets: 7 tables at
    // 2 by 1 pages give 14.
    const int pages = tablesPerPage < 2 ? tables * pagesHorz * pagesVert : (tables + tablesPerPage - 1) / tablesPerPage;
    m_totalTables = tables;
    // The page count of a report is not estimated here; -1 marks it as unknown.
    m_totalPages = reports ? -1 : pages;
    m_totalFiles = perFile ? objects : 1;

    if (messages) {
        item.caption = GetPhrase(kPhraseTotalMessages) + L":";
        item.value.Format(L"%d", m_totalFiles);
        return;
    }
    CString suffix;
    // The number before this suffix belongs to one file. For 3 pages and 5 objects the value shows
    // 3, then the phrase, 5 and the phrase for files.
    if (perFile && m_totalPages != -1)
        suffix.Format(L"%s %d %s", LPCTSTR(GetPhrase(kPhraseTimes)), objects, LPCTSTR(GetPhrase(kPhraseFiles)));
    if (set.m_objectPerPage == 2 || set.m_objectPerPage == 3) {
        suffix += suffix.IsEmpty() ? L"x " : L" x ";
        suffix += GetPhrase(set.m_objectPerPage == 2 ? kPhraseActivities : kPhraseDepartments);
    }
    int number = m_totalPages;
    UINT caption = kPhraseTotalPages;
    // Reports show their tables, because their page total is the -1 set above.
    if (reports) {
        number = m_totalTables;
        caption = kPhraseTotalTables;
    } else if (target == COptExport::kExportImages) {
        // One image file per table.
        number = m_totalTables;
        caption = kPhraseTotalFiles;
    }
    item.caption = GetPhrase(caption) + L":";
    if (suffix.IsEmpty())
        item.value.Format(L"%d", number);
    else
        item.value.Format(L"%d %s", number, LPCTSTR(suffix));
}

void CPrintExpRun::ShowProgress(const ProgressStep& step)
{
    if (m_progressWindow == nullptr)
        return;
    const int target = GetSetting().m_exportTo;
    CString text = step.text;
    if (text.IsEmpty()) {
        // A PDF passes through two stages: its pages are generated first, and the target's own
        // phrase appears once the document is being written.
        const bool generating =
            target == COptExport::kExportPrinter || (target == COptExport::kExportPdf && !step.writingDocument);
        text = GetPhrase(generating ? kPhraseGenerating : GetExportTargetPhrase(static_cast<unsigned>(target)));
    }
    // The index starts at zero, so the step counts as done: index 2 of 8 gives 3 * 100 / 8 = 37,
    // and the last step gives 100. A count below 1 shows 0 instead of dividing by zero.
    const int percent = step.count < 1 ? 0 : (step.index + 1) * 100 / step.count;
    CString shown;
    shown.Format(L"%s (%d%%)", LPCTSTR(text), percent);
    m_host.ShowProgressText(m_progressWindow, shown);
}

void CPrintExpRun::ShowNothingToExport()
{
    // Zero means that no setting was noted as the reason, and nothing is shown.
    if (m_nothingToExportItem != 0)
        m_host.PointAtSetting(m_nothingToExportItem, GetPhrase(kPhraseNothingToExport), kPointTimeout);
}

void CPrintExpRun::ShowNarrowCellsTip()
{
    if (m_narrowCells != 0)
        m_host.ShowTipOnce(kPhraseNarrowCells, kPhraseShowMe, kCommandShowMe, kNarrowTipTimeout);
}
