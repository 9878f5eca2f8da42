/*
 * Holds a report row's cells and settings and writes them into a row of the table. Cells are made
 * on demand in a map by column id, so reading a text through GetColumnText or GetCellText leaves a
 * cell behind, which WriteToTable then treats as present. Changes flow the other way: a cell's
 * change is passed on to the report only once the row is attached and has a report. Report and
 * user data are plain pointers that the row doesn't delete, so they have to live as long as it
 * uses them.
 */
#include "reports/RepRow.h"

#include "graphics/GrfxFont.h"
#include "graphics/GrfxTextSettings.h"
#include "graphics/theme/ThemeColors.h"
#include "model/ObjProperty.h"
#include "reports/RepReport.h"
#include "reports/RepTableSink.h"
#include "reports/RepUserData.h"

// The user data is asked once, here; if the key is excluded there later by other means, this row
// doesn't notice.
CRepRow::CRepRow(int mode, const CString& key, CRepUserData* userData)
    : m_mode(mode), m_key(key), m_userData(userData), m_included(userData == nullptr || !userData->IsExcluded(key))
{
}

// CopyFrom leaves the user data pointer alone, so it is set here. Called from a constructor,
// CopyFrom and GetCell run in this class's versions, even when a derived row is being copied.
CRepRow::CRepRow(const CRepRow& other) : m_mode(other.m_mode), m_userData(other.m_userData)
{
    CopyFrom(other);
}

CRepRow::~CRepRow() = default;

void CRepRow::CopyFrom(const CRepRow& other)
{
    // Copying a row onto itself has to stop here, since clearing m_cells below would destroy the
    // cells about to be copied.
    if (&other == this)
        return;
    m_mode = other.m_mode;
    m_key = other.m_key;
    m_included = other.m_included;
    borderFlags = other.borderFlags;
    rowType = other.rowType;
    backgroundColor = other.backgroundColor;
    textColor = other.textColor;
    fontFlags = other.fontFlags;
    position = other.position;
    rowNumber = other.rowNumber;
    detailColumn = other.detailColumn;
    m_cells.clear();
    for (const auto& [columnId, cell] : other.m_cells)
        *GetCell(columnId, true) = *cell;
}

CRepCell* CRepRow::GetCell(int columnId, bool create)
{
    auto found = m_cells.find(columnId);
    if (found != m_cells.end())
        return found->second.get();
    if (!create)
        return nullptr;
    // The map holds the cell through a unique_ptr, so the returned pointer stays valid while other
    // cells are added.
    return m_cells.emplace(columnId, std::make_unique<CRepCell>(this, columnId)).first->second.get();
}

void CRepRow::WriteToTable(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>& columns,
                           bool csv)
{
    SetupCellControls(table, gridRow, columns);
    ApplyBorders(table, gridRow);
    const int theme = table.GetTheme();
    const COLORREF ownColor = !m_included ? GetThemeColor(THEME_TEXT_ACCENT, theme)
                                          : GetThemeColor(table.IsPrintTable() ? THEME_EDIT_TEXT : THEME_TEXT, theme);
    const CGrfxTextSettings& settings = GetGrfxTextSettings();
    const int lastColumn = table.GetColumnCount() - 1;
    for (int index = 0; index < static_cast<int>(columns.size()); ++index) {
        CRepColumn& column = *columns[index];
        const bool detail = rowType == kDetailRow;
        // A detail row picks its column by index in the column list, even a hidden one, and writes
        // it at the first grid column. Other rows skip hidden columns and those without a grid
        // column.
        if (detail ? index != detailColumn : column.hidden || column.gridColumn < 0)
            continue;
        const int gridColumn = detail ? CRepReport::kFirstGridColumn : column.gridColumn;
        CGrfxFontDesc font = column.font != nullptr ? column.font->desc : CGrfxFontDesc();
        CRepCell* cell = GetCell(column.columnId, false);
        // A column without a cell gets only its font, so that the empty place still follows the
        // column; no cell is made for it.
        if (cell == nullptr) {
            table.SetCellFont(gridRow, gridColumn, font, column.wordWrap);
        } else {
            cell->ApplyFont(font, column);
            table.SetCellTextColor(gridRow, gridColumn, ownColor);
            COLORREF color = 0;
            int image = -1;
            CString glyph;
            CString value = column.prefix + cell->GetText(&column, &color, &image, &glyph) + column.postfix;
            // Emptying both here leaves out the suffixes and also keeps the image and glyph
            // controls below from being set.
            if (csv) {
                image = -1;
                glyph.Empty();
            }
            // The image number follows the text after a caret: "Room" with image 5 becomes
            // "Room^5".
            if (image != -1)
                value.AppendFormat(L"^%d", image);
            if (!glyph.IsEmpty())
                value += L"^" + glyph;
            table.SetCellValue(gridRow, gridColumn, value);
            table.SetCellFont(gridRow, gridColumn, font,
                              settings.wordWrapOverride ? settings.wordWrap : column.wordWrap);
            // 0 means that no colour was given. The cell's colour goes first, then the row's
            // textColor, and if both are 0 the theme colour set above remains. A row left out
            // keeps the accent colour whatever its cells ask for.
            if (color == 0)
                color = textColor;
            if (m_included && color != 0)
                table.SetCellTextColor(gridRow, gridColumn, color);
            if (image != -1)
                table.SetCellControl(gridRow, gridColumn, CRepTableSink::kImageControl, false);
            if (!glyph.IsEmpty())
                table.SetCellControl(gridRow, gridColumn, CRepTableSink::kEmojiControl, false);
            table.SetCellAlignment(gridRow, gridColumn, column.alignment);
            if (GetPropertyValueType(column.propertyId) == PROP_TYPE_COLOR)
                table.SetCellControl(gridRow, gridColumn, CRepTableSink::kColorControl, false);
        }
        if (detail && lastColumn > gridColumn)
            table.CoverCells(gridRow, gridColumn, lastColumn);
    }
    if (lastColumn > CRepReport::kMarkGridColumn)
        table.SetReadOnly(gridRow, CRepReport::kFirstGridColumn, lastColumn, true);
}

void CRepRow::WriteMarkCell(CRepTableSink& table, int gridRow)
{
    // The cross of the symbol font.
    static constexpr const wchar_t* kLeftOut = L"^Wingdings:\xF0FB";
    if (m_key.IsEmpty() || rowType == kDetailRow)
        return;
    const int mark = CRepReport::kMarkGridColumn;
    table.SetCellControl(gridRow, mark, CRepTableSink::kEmojiControl, false);
    table.SetCellAlignment(gridRow, mark, 1);
    // An included row gets an empty text rather than no call, so that a cross written earlier
    // disappears when the row is taken in again.
    table.SetCellValue(gridRow, mark, m_included ? CString() : CString(kLeftOut));
    table.SetCellTextColor(gridRow, mark, GetThemeColor(THEME_TEXT_ACCENT, table.GetTheme()));
}

void CRepRow::ApplyBorders(CRepTableSink& table, int gridRow) const
{
    const int lastColumn = table.GetColumnCount() - 1;
    if (lastColumn <= CRepReport::kMarkGridColumn)
        return;
    // The stronger line wins where several bits are set. Flags 0x0A (0x08 and level 2) give 1
    // above and 1 below; flags 0x26 (0x20 and levels 1 and 2) give 2 above and 2 below.
    const int top = (borderFlags & kThickLineAbove) != 0 ? 2 : (borderFlags & kLineAbove) != 0 ? 1 : 0;
    const int bottom = (borderFlags & kEndsLevel1) != 0 ? 2 : (borderFlags & kEndsGroup) != 0 ? 1 : 0;
    const COLORREF color = GetThemeColor((borderFlags & kStrongLines) != 0 ? THEME_LINE : THEME_FRAME, table.GetTheme());
    table.SetBorders(gridRow, CRepReport::kFirstGridColumn, lastColumn, top, bottom, color);
}

void CRepRow::SetupCellControls(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>&)
{
    WriteMarkCell(table, gridRow);
}

void CRepRow::OnCellChanging(CRepCell* cell)
{
    if (m_attached && m_report != nullptr)
        m_report->OnCellChanging(this, cell);
}

void CRepRow::OnCellChanged(CRepCell* cell)
{
    if (m_attached && m_report != nullptr)
        m_report->OnCellChanged(this, cell);
}

CString CRepRow::GetColumnText(const CRepColumn& column)
{
    return GetCell(column.columnId, true)->GetText(&column);
}

CString CRepRow::GetCellText(int columnId)
{
    return GetCell(columnId, true)->GetText(nullptr);
}

const CDataObjs& CRepRow::GetCellObjects(int columnId) const
{
    static const CDataObjs none;
    auto found = m_cells.find(columnId);
    return found != m_cells.end() ? found->second->GetObjects() : none;
}

CRepCell* CRepRow::SetCellText(int columnId, const CString& text, bool append)
{
    CRepCell* cell = GetCell(columnId, true);
    if (!append)
        cell->SetText(text);
    else if (!text.IsEmpty())
        cell->SetText(cell->text.IsEmpty() ? text : cell->text + L", " + text);
    return cell;
}

CRepCell* CRepRow::SetCellObjects(int columnId, const CDataObjs& objects, bool add)
{
    CRepCell* cell = GetCell(columnId, true);
    if (add)
        cell->AddObjects(objects);
    else
        cell->SetObjects(objects);
    return cell;
}

void CRepRow::SetIncluded(bool included)
{
    // Without this return, setting the same state twice would have the report add or subtract the
    // row's values twice.
    if (included == m_included)
        return;
    m_included = included;
    if (m_userData != nullptr)
        m_userData->SetExcluded(m_key, !included);
    if (m_report != nullptr)
        m_report->AddRowToSums(this, included);
}

void CRepRow::AttachToReport(CRepReport* report)
{
    // Both are set before the cells are reapplied, because OnCellChanging and OnCellChanged pass
    // nothing on while either is missing.
    m_attached = true;
    m_report = report;
    for (auto& entry : m_cells)
        entry.second->Reapply();
}
