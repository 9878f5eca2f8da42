#include "reports/RepSumRow.h"

#include "foundation/data/DataStringID.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"

namespace {

constexpr int kPhraseTotal = 3514;
constexpr UINT kSumRowBorders = 12;  // a thin line above, a thick one below

}  // namespace

CRepSumRow::CRepSumRow(CRepReport* report, int mode, const CString& title, bool heading, const CRepSortKey* groupKey)
    : CRepRow(mode, CString(), nullptr),
      m_title(title.IsEmpty() && !heading ? CDataStringID(kPhraseTotal).GetText() : title)
{
    m_report = report;
    rowType = heading ? kHeadingRow : kSumRow;
    borderFlags = kSumRowBorders;
    if (groupKey != nullptr)
        m_groupKey = *groupKey;
}

CRepSumRow::~CRepSumRow() = default;

CRepSum& CRepSumRow::GetSum(const CRepColumn* column)
{
    std::unique_ptr<CRepSum>& sum = m_sums[column];
    if (!sum)
        sum = std::make_unique<CRepSum>();
    return *sum;
}

const CRepSum* CRepSumRow::FindSum(const CRepColumn* column) const
{
    auto found = m_sums.find(column);
    return found != m_sums.end() ? found->second.get() : nullptr;
}

void CRepSumRow::BeginUpdate()
{
    if (m_report != nullptr)
        m_report->OnSumRowChanging(this);
}

void CRepSumRow::EndUpdate()
{
    if (m_report != nullptr)
        m_report->UpdateRowInGrid(this);
}

void CRepSumRow::Finish()
{
    for (const auto& [column, sum] : m_sums) {
        if (column != nullptr)
            SetCellText(column->columnId, sum->IsEmpty() ? CString() : sum->GetText(CString()), false);
    }
}
