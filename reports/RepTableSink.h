#pragma once
// What a report is written into: a table of grid rows and columns, on the screen or for print. The
// report grid implements it over the grid kit, the exporters over their grids, the tests as a plain
// table. Grid column 0 is the row header, column 1 the mark column; the report's columns follow.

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

protected:
    CRepTableSink() = default;
    CRepTableSink(const CRepTableSink&) = default;
    CRepTableSink& operator=(const CRepTableSink&) = default;
};
