/*
 * Turns the running sums of a total or heading row into cell texts and grid cells. GetSum makes a
 * sum on first use, the report changes it between BeginUpdate and EndUpdate, and WriteToTable
 * paints what has accumulated over the plain row that the base class writes. ApplyPropertyLimits
 * runs on finished totals, because it compares them with limits found by FindLimit and leaves a
 * colour and a mark in each sum for WriteToTable to show. The sum under the null column counts
 * rows and appears only behind the title.
 */
#include "reports/RepSumRow.h"

#include "foundation/data/DataStringID.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/data/ObjTextFormat.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfo.h"
#include "model/Objs.h"
#include "graphics/GrfxFont.h"
#include "graphics/theme/ThemeColors.h"
#include "model/seams/ObjInstitution.h"
#include "reports/RepColumn.h"
#include "reports/RepReport.h"
#include "reports/RepTableSink.h"
#include "vocabulary/KeywordTables.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <set>

namespace {

constexpr int kPhraseTotal = 3514;
constexpr UINT kPhraseNo = 3614;
constexpr UINT kSumRowBorders = 12;  // a thin line above, a thick one below
constexpr int kStatusOver = 0;
constexpr int kStatusReached = 2;
constexpr const wchar_t* kOverMark = L"Webdings:\xF0EA";
constexpr const wchar_t* kReachedMark = L"Wingdings:\xF0FC";

// The first non-zero limit that one of the objects sets in its own property captioned as the row.
CString FindLimit(CObjInstitution& school, const CDataObjs& objects, const CObjPropertyInfo& row)
{
    // Objects of different kinds may hold the property under different ids, so each object's kind
    // is searched by caption, not by the row's own id.
    const CString caption = row.GetCaption().GetText();
    for (int i = 0; i < objects.GetCount(); ++i) {
        CObj* obj = objects.GetAt(i).m_pObj;
        CObjs* own = obj != nullptr ? school.GetObjs(obj->m_kind) : nullptr;
        const CObjPropertyInfo* limitRow = own != nullptr ? own->m_infos.FindByCaption(caption) : nullptr;
        // A null object, an unknown kind and a kind without such a caption all end up here and are
        // passed over.
        if (limitRow == nullptr)
            continue;
        CObjProperty value;
        const CString text = obj->GetPropertyValue(value, limitRow->GetPropertyId()).Format(CObjTextFormat());
        // An empty or zero value does not count as a limit: with the texts "", "0" and "12" in
        // turn, "12" is returned.
        if (!text.IsEmpty() && !CDataDecimal(text).IsZero())
            return text;
    }
    return CString();
}

}  // namespace

// A heading keeps an empty title, while an empty title of a total is replaced by the phrase.
// Without a group key m_groupKey stays default until SetGroupKey.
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
    // The lookup inserts a null pointer for a new column, which is filled at once, so the other
    // methods may use each stored sum without a null check. The sum lives on the heap, so its
    // reference stays valid while further columns are added.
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

void CRepSumRow::WriteToTable(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>& columns,
                              bool csv)
{
    // The base row goes first, since the fonts, colours and texts set below must replace what it
    // wrote.
    CRepRow::WriteToTable(table, gridRow, columns, csv);
    // The column count includes the header column, so the last index is one less. A table without
    // report columns gets no sums and no title.
    const int lastColumn = table.GetColumnCount() - 1;
    if (lastColumn < CRepReport::kFirstGridColumn)
        return;
    const COLORREF text = GetThemeColor(THEME_TEXT);
    const auto bold = [](const CRepColumn* column) {
        CGrfxFontDesc font = column != nullptr && column->font != nullptr ? column->font->desc : CGrfxFontDesc();
        font.bold = true;
        return font;
    };
    for (int column = CRepReport::kMarkGridColumn; column <= lastColumn; ++column) {
        table.SetCellFont(gridRow, column, bold(nullptr), false);
        table.SetCellTextColor(gridRow, column, text);
    }
    // Covers from an earlier write are undone before new ones are set, or a sum could stay hidden
    // under an old title. The last column is left out, as no cover of several cells can start
    // there.
    for (int column = CRepReport::kFirstGridColumn; column < lastColumn; ++column)
        table.CoverCells(gridRow, column, column);
    std::set<int> taken;
    for (const auto& [column, sum] : m_sums) {
        // The null key is the row count, which goes into the title, and a negative grid column
        // means that the sum has no cell to go to.
        if (column == nullptr || column->gridColumn < 0)
            continue;
        CString value = sum->IsEmpty() ? CString() : sum->GetText(CString());
        // The glyph is meant for drawing only, so a CSV table gets the bare sum.
        const bool marked = !sum->mark.IsEmpty() && !csv;
        if (marked)
            value += L"^" + sum->mark;
        const int at = column->gridColumn;
        table.SetCellValue(gridRow, at, value);
        table.SetCellFont(gridRow, at, bold(column), false);
        table.SetCellAlignment(gridRow, at, column->alignment);
        table.SetCellTextColor(gridRow, at, sum->color == CRepSum::kDefaultColor ? text : sum->color);
        if (marked)
            table.SetCellControl(gridRow, at, CRepTableSink::kEmojiControl, false);
        // The column counts as taken even when its sum is empty, so the title does not spread over
        // it.
        taken.insert(at);
    }
    CString title = m_title;
    if (const CRepSum* count = FindSum(nullptr))
        title += L": " + count->GetText(CString());
    const CString no = GetPhrase(kPhraseNo);
    for (int first = CRepReport::kFirstGridColumn; first <= lastColumn; ++first) {
        // A cell is free when it is empty or begins with the title or the phrase. The prefix test
        // lets a rewrite replace its own earlier title: "Total: 4" still begins with "Total" when
        // the count becomes 5.
        const CString value = table.GetCellValue(gridRow, first);
        if (taken.contains(first) || !(value.IsEmpty() || value.Left(m_title.GetLength()) == m_title
                                       || value.Left(no.GetLength()) == no))
            continue;
        int last = first;
        // The cover stops before the next sum: starting at column 2 with a sum in column 5, it
        // runs from 2 to 4. Only the first free stretch gets the title.
        while (last < lastColumn && !taken.contains(last + 1))
            ++last;
        table.SetCellValue(gridRow, first, title);
        table.SetCellFont(gridRow, first, bold(nullptr), false);
        table.SetCellTextColor(gridRow, first, text);
        table.SetCellAlignment(gridRow, first, 0);
        table.CoverCells(gridRow, first, last);
        return;
    }
}

void CRepSumRow::WriteMarkCell(CRepTableSink& table, int gridRow)
{
    const int mark = CRepReport::kMarkGridColumn;
    table.SetCellValue(gridRow, mark, m_sums.empty() ? CString() : CString(L"^0"));
    table.SetCellControl(gridRow, mark, CRepTableSink::kImageControl, false);
    table.SetCellAlignment(gridRow, mark, 1);
    table.SetCellTextColor(gridRow, mark, GetThemeColor(THEME_LINK));
}

void CRepSumRow::Finish()
{
    for (const auto& [column, sum] : m_sums) {
        // The row count has no column id and so no cell. An empty sum gives an empty text instead
        // of a zero.
        if (column != nullptr)
            SetCellText(column->columnId, sum->IsEmpty() ? CString() : sum->GetText(CString()), false);
    }
}

void CRepSumRow::ApplyPropertyLimits()
{
    CObjInstitution* school = GetCurrentSchool();
    if (m_report == nullptr || school == nullptr)
        return;
    const CDataObjs objects = m_groupKey.value.GetRefs();
    for (const auto& column : m_report->GetColumns()) {
        const int kind = GetColumnObjKind(column->columnId);
        // Only columns of extra properties that belong to an object kind can have a limit.
        if (column->propertyId < kPropFirstExtra || kind == -1)
            continue;
        CRepSum& sum = GetSum(column.get());
        // A sum that already has two parts is left alone, so a second call does not add the limit
        // again.
        CObjs* kindObjs = sum.GetParts().size() < 2 ? school->GetObjs(kind) : nullptr;
        const CObjPropertyInfo* row = kindObjs != nullptr ? kindObjs->m_infos.Find(column->propertyId) : nullptr;
        const CString limit = row != nullptr ? FindLimit(*school, objects, *row) : CString();
        if (limit.IsEmpty())
            continue;
        // The total gains nothing and the limit becomes its second part.
        sum.Add((g_bRightToLeft ? CString(CRepSum::kLeftToRightMark) : CString()) + L"0 " + CRepSum::kFractionSlash +
                L" " + limit);
        const std::vector<CRepSum>& parts = sum.GetParts();
        // A zero total keeps its limit as second part but gets neither colour nor mark.
        if (parts[0].GetValue().IsZero())
            continue;
        // With a limit of 28, a total of 30 compares above zero and is marked as over, 28 is
        // marked as reached, and 20 keeps the default colour without a mark.
        const int order = parts[0].GetValue().Compare(parts[1].GetValue());
        if (order > 0) {
            sum.color = m_report->GetStatusColor(kStatusOver);
            sum.mark = kOverMark;
        } else if (order == 0) {
            sum.color = m_report->GetStatusColor(kStatusReached);
            sum.mark = kReachedMark;
        }
    }
}
