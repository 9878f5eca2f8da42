#pragma once
// One row of a report: a cell per column id that has content, the row's key across rebuilds, whether it
// is included (counted in the sums and printed), its type, look and place, and the sum rows that its
// values feed. An excluded key is kept in the document's report data, so the row stays excluded
// when the report is built again.

#include "reports/RepCell.h"

#include <map>
#include <memory>
#include <vector>

class CRepColumn;
class CRepReport;
class CRepSumRow;
class CRepTableSink;
class CRepUserData;

class CRepRow {
public:
    enum RepRowType : int {
        kDataRow = 0,
        kUserRow = 1,
        kSumRow = 2,
        kHeadingRow = 3,
        kDetailRow = 5,
    };

    // Excluded when the user data holds the key among the keys not printed; without user data always
    // included, and the key is kept nowhere.
    CRepRow(int mode, const CString& key, CRepUserData* userData);
    CRepRow(const CRepRow& other);
    CRepRow& operator=(const CRepRow&) = delete;
    virtual ~CRepRow();

    // The settings and copies of the cells; not the report, the attachment or the sum rows.
    virtual void CopyFrom(const CRepRow& other);
    // Null for a missing cell unless create.
    virtual CRepCell* GetCell(int columnId, bool create);
    virtual bool IsTextRow() const { return false; }
    virtual bool IsUserRow() const { return false; }
    virtual bool IsSumRow() const { return false; }
    // The cells into the table row, each shown column at its grid column: its prefix, the text, its
    // postfix and the image and glyph parts, which CSV text leaves out, with the cell's font, the
    // column's alignment and the control of an image, glyph or colour, in the cell's colour while the
    // row is included and muted while it is left out. A detail row shows its one column across the
    // row. The report's columns are read-only.
    virtual void WriteToTable(CRepTableSink& table, int gridRow, const std::vector<std::unique_ptr<CRepColumn>>& columns,
                              bool csv);
    // The row's mark in the table's mark column: a cross for a row left out; none for a row without a
    // key or a detail row.
    virtual void WriteMarkCell(CRepTableSink& table, int gridRow);
    // The lines above and below the row that its border flags ask for.
    void ApplyBorders(CRepTableSink& table, int gridRow) const;
    // The mark cell, and what the kind of row edits its cells with.
    virtual void SetupCellControls(CRepTableSink& table, int gridRow,
                                   const std::vector<std::unique_ptr<CRepColumn>>& columns);
    virtual void SetupColumnControl(CRepTableSink& /*table*/, int /*gridRow*/, const CRepColumn& /*column*/) {}
    // Around every change of a cell; an attached row tells its report.
    virtual void OnCellChanging(CRepCell* cell);
    virtual void OnCellChanged(CRepCell* cell);

    CString GetColumnText(const CRepColumn& column);
    CString GetCellText(int columnId);
    // A shared empty list for a row without the cell, which is not made.
    const CDataObjs& GetCellObjects(int columnId) const;
    // Appending adds ", " between a text there and a new one; an empty new text appends nothing.
    CRepCell* SetCellText(int columnId, const CString& text, bool append);
    CRepCell* SetCellObjects(int columnId, const CDataObjs& objects, bool add);
    CRepCell* AddCellObjects(int columnId, const CDataObjs& objects) { return SetCellObjects(columnId, objects, true); }

    bool IsIncluded() const { return m_included; }
    // Keeps the key among the keys not printed or takes it out, marks the document's report rows
    // modified and has the report count the row in or out.
    void SetIncluded(bool included);
    // The row counts its cells into the report's sums from now on.
    void AttachToReport(CRepReport* report);
    bool IsAttached() const { return m_attached; }
    CRepReport* GetReport() const { return m_report; }

    const CString& GetKey() const { return m_key; }
    int GetMode() const { return m_mode; }
    const std::map<int, std::unique_ptr<CRepCell>>& GetCells() const { return m_cells; }
    // The subtotals the row feeds; not owned.
    std::vector<CRepSumRow*>& GetSumRows() { return m_sumRows; }

    // Bits of the border flags: the last row of a group of the sort level.
    enum : UINT {
        kEndsLevel3 = 1,
        kEndsLevel2 = 2,
        kEndsLevel1 = 4,
        kEndsGroup = kEndsLevel1 | kEndsLevel2 | kEndsLevel3,
        kLineAbove = 0x08 | 0x10,
        kThickLineAbove = 0x20,
        kStrongLines = 0x40,  // drawn in the theme's strong line colour
    };

    RepRowType rowType = kDataRow;
    UINT borderFlags = 0;
    COLORREF backgroundColor = 0xFFFFFF;
    COLORREF textColor = 0;  // 0: the default
    UINT fontFlags = 0;      // the cells' style bits
    int position = -1;       // the grid row; -1 not shown
    int rowNumber = -1;      // of a data row, 1 first, once the report is sorted
    int detailColumn = -1;   // the column index a detail row shows

protected:
    CRepReport* m_report = nullptr;

private:
    int m_mode;
    CString m_key;
    CRepUserData* m_userData;
    bool m_included = true;
    bool m_attached = false;
    std::map<int, std::unique_ptr<CRepCell>> m_cells;
    std::vector<CRepSumRow*> m_sumRows;
};
