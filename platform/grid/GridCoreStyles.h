#pragma once
// The ground of the grid kit's grid core: the parameter object, the styles map and the properties
// that the owner hands over (or that the core makes with their defaults), the store of cells, the
// merged style of a cell and the changes of styles. The layers above add the geometry
// (CGXGridCoreGeometry) and the rest of CGXGridCore; a grid replaces their virtual operations.

#include "platform/grid/GridCells.h"
#include "platform/grid/GridParam.h"
#include "platform/grid/GridProperties.h"
#include "platform/grid/GridRange.h"
#include "platform/grid/GridStyle.h"
#include "platform/grid/GridStylesMap.h"

#include <memory>

enum : UINT {
    // How a change shows: not at all, invalidated, or drawn again at once.
    kGridNoRedraw = 0x0,
    kGridInvalidate = 0x1,
    kGridUpdateNow = 0x2,
};

enum class GridStyleMode {
    // The attributes set in the style given replace the ones there.
    override,
    // The style given replaces the whole style there.
    replace,
};

class CGXGridCoreStyles {
public:
    CGXGridCoreStyles();
    virtual ~CGXGridCoreStyles();
    CGXGridCoreStyles(const CGXGridCoreStyles&) = delete;
    CGXGridCoreStyles& operator=(const CGXGridCoreStyles&) = delete;

    // The core deletes what it owns when it is given another or goes itself. Null is refused.
    void SetParam(CGXGridParam* param, bool own);
    void SetStylesMap(CGXStylesMap* styles, bool own);
    void SetProperties(CGXProperties* properties, bool own);
    CGXGridParam& GetParam() const { return *m_param.part; }
    CGXStylesMap& GetStylesMap() const { return *m_styles.part; }
    CGXProperties& GetProperties() const { return *m_properties.part; }
    const CGXStyle& GetStandardStyle() const { return m_styles.part->GetStandardStyle(); }

    CGXGridCells& GetCells() { return m_cells; }
    const CGXGridCells& GetCells() const { return m_cells; }
    int GetRowCount() const { return m_cells.GetRowCount(); }
    int GetColCount() const { return m_cells.GetColCount(); }

    // The cell's own attributes over its row's, its column's, the base styles that these name (each
    // base over the one it names), for a header cell the header style, and the standard style.
    // Outside the grid, the standard style.
    virtual void ComposeStyleRowCol(int row, int col, CGXStyle& style) const;
    CGXStyle LookupStyleRowCol(int row, int col) const;

    // A cell range changes its cells, whole rows their row styles, whole columns their column
    // styles, the table the standard style. FALSE, changing nothing, for a range that is not well
    // formed or reaches outside the grid.
    virtual BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style, GridStyleMode mode = GridStyleMode::override,
        UINT redraw = kGridInvalidate);
    BOOL SetValueRange(const CGXRange& range, const CString& value, UINT redraw = kGridInvalidate);

protected:
    // The cells of the range show anew, with the kGridInvalidate and kGridUpdateNow bits asked;
    // nothing without a window.
    virtual void RedrawRange(const CGXRange& range, UINT redraw);

    bool IsInGrid(const CGXRange& range) const;

private:
    template <class Part>
    struct Handed {
        Part* part = nullptr;
        std::unique_ptr<Part> owned;
    };
    template <class Part>
    static void Hand(Handed<Part>& handed, Part* part, bool own);

    Handed<CGXGridParam> m_param;
    Handed<CGXStylesMap> m_styles;
    Handed<CGXProperties> m_properties;
    CGXGridCells m_cells;
};
