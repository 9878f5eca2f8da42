#pragma once
// The Contents page's sample grid: the four kinds of cell of the current timetable view's layout,
// composed by the view's own composer from the texts of the page.

#include "grid/cell/GridOwner.h"
#include "options/dialog/OptContentsSample.h"
#include "platform/ui/WindowTypes.h"

class CGridCells;
class CGridView;

class CVantorContentsSample : public COptContentsSample, public CGridOwner {
public:
    // The maker that app/main.cpp installs.
    static std::unique_ptr<COptContentsSample> Make(COwner& owner);

    explicit CVantorContentsSample(COwner& owner);
    ~CVantorContentsSample() override;

    bool Create(CWnd* parent, const RECT& rect, UINT id) override;
    CWnd* GetWindow() override;
    // Nothing without a timetable view to compose with: its browse gives the layout.
    void Fill(const COptCellSettings& record, const CDataMapPtrToString& texts) override;
    CGridCells* GetGrid() const;

    void OnCellClicked(CGridBase* grid, CGridCellIndices pressed, CGridInnerTextCell* first) override;

private:
    // Null once its window has gone.
    CGridView* GetView() const;

    COwner& m_owner;
    // The view deletes itself with its window, which its parent may destroy first: it is known by its window.
    HWND m_window = nullptr;
};
