#pragma once
// What a report is written into: a table of grid rows and columns, on the screen or for print. The
// report grid implements it over the grid kit, the exporters over their grids, the tests as a plain
// table. Grid row 0 is the title, row 1 the captions; grid column 0 is the row header, column 1 the
// mark column; the report's rows and columns follow. A value holds its images as the grid kit reads
// them: "^" and an image index, or "^" and a glyph ("Font:" and one character).

#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CRepTableSink {
public:
    virtual ~CRepTableSink() = default;

    // A print table leaves out the rows not printed and shares the page among the columns.
    virtual bool IsPrintTable() const = 0;
    // In pixels: the table's window, the screen, and a vertical scroll bar.
    virtual int GetWindowWidth() const = 0;
    virtual int GetScreenWidth() const = 0;
    virtual int GetScrollBarWidth() const = 0;
    virtual void SetColumnWidth(int gridColumn, int width) = 0;

    // The counts take in the header row and column; what the table held goes.
    virtual void SetTableSize(int rows, int columns) = 0;
    virtual int GetColumnCount() const = 0;
    virtual void SetCellValue(int row, int column, const CString& value) = 0;
    virtual CString GetCellValue(int row, int column) const = 0;
    virtual void SetCellTextColor(int row, int column, COLORREF color) = 0;
    // The cells from the first column to the last show as one; covering anew undoes earlier covers.
    virtual void CoverCells(int row, int firstColumn, int lastColumn) = 0;

protected:
    CRepTableSink() = default;
    CRepTableSink(const CRepTableSink&) = default;
    CRepTableSink& operator=(const CRepTableSink&) = default;
};
