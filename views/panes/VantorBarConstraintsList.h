#pragma once
// The grid of the side pane's Constraints tab: for one constraint kind and one object kind, one row
// per object of the kind's tree (three with the online split, one per variant), with the constraint's
// minimum, maximum and desirable values, the violation, the online variant and the object's own tree
// columns. Each row is bound to the object's constraint instance, made when the object has none.
// Edits are checked as a triple, go to the instance as undo steps that remember the pane's scope, and
// come back through UpdateInstance once the view applied them.

#include "foundation/data/DataTreeNode.h"
#include "grid/list/ListBase.h"
#include "views/panes/model/VantorConstColumns.h"

#include <array>
#include <map>
#include <memory>
#include <set>
#include <vector>

class CConstInstance;
class CConstraint;
class CConstraints;
class CDataObjs;
class CDataTree;
class CInstances;
class CObj;
class CSchedBrowse;
class CVantorConstraintsScope;
class CVantorView;

class CVantorBarConstraintsList : public CListBase {
public:
    static constexpr UINT kEmptyPhrase = 5504;
    static constexpr int kFirstDataRow = 3;
    static constexpr int kVariants = 3;

    // The scope is asked for the undo steps' browse; without one a step names the last fill's filter
    // word on tab 0.
    CVantorBarConstraintsList(CVantorView& view, CVantorConstraintsScope* scope);
    ~CVantorBarConstraintsList() override;

    void OnInitialUpdate() override;

    // Every row and column again for the filter word, the view mode and the online split; restricted
    // to the objects given, the first of the objects to select made current.
    void Fill(int filterWord, int mode, bool online, const CDataObjs* restrict, const CDataObjs* select);
    // The bindings and row lists dropped.
    void Clear();

    // Null while no constraint is listed.
    CConstraint* GetConstraint() const { return m_constraint; }
    int GetFilterWord() const { return m_filterWord; }
    const CDataTree* GetSourceTree() const { return m_sourceTree; }
    int GetSourceChangeCounter() const { return m_sourceChangeCounter; }
    // The grid columns; -1 for an absent one.
    int GetMinColumn() const { return m_minColumn; }
    int GetMaxColumn() const { return m_minColumn + 1; }
    int GetDesColumn() const { return m_minColumn + 2; }
    int GetViolationColumn() const { return m_violationColumn; }
    int GetOnlineColumn() const { return m_onlineColumn; }
    int GetFirstTreeColumn() const { return m_firstTreeColumn; }
    const std::vector<CConstColInfo>& GetColumnInfos() const { return m_columns; }

    // The binding of a value cell; null and 0 for any other cell.
    bool IsValueCell(int row, int col) const;
    CConstInstance* GetInstanceAt(int row, int col) const;
    int GetVariantAt(int row, int col) const;
    // The rows that show the instance in the variant.
    std::vector<int> GetInstanceRows(const CConstInstance& instance, int variant) const;
    // The instances of the selected value cells, each set by the variant it is shown in.
    std::array<std::set<CConstInstance*>, kVariants> GetSelectedInstances() const;

    // The value cells of the instance's rows of the variant (with the key, or any key) written from its
    // values, with the violation; the last row written, -1 for none.
    int ShowInstanceValues(CConstInstance& instance, int variant, bool allKeys, int key);
    // The violation recomputed and written into the row's Viol. cell; nothing without that column.
    void ShowViolation(CConstInstance& instance, int variant, int key, int row);
    // After a change step changed the instance's values: its rows, its violations, the document
    // marked modified.
    void UpdateInstance(CConstInstance& instance, int variant, int key);

    // The edited text checked with the other two stored values; an invalid one leaves the warning
    // text, a valid one restyles the cell and, with apply, goes to the instance.
    bool ValidateValue(int row, int col, const CString& text, bool apply);
    // The text into the instance in its own undo step, or in the open one; an unchanged text changes
    // nothing.
    void ApplyValue(int row, int col, const CString& text);
    // The stored text of a value cell, empty for any other.
    CString GetRawValueText(int row, int col) const;
    // Every selected value cell emptied.
    void ClearSelectedValues();
    // The pending warning as a balloon under the current cell, then forgotten.
    void DisplayWarningText() override;

    // Each one undo step; nothing while no constraint is listed.
    void OnDelete();
    void OnPaste();
    void OnCopy();
    void OnCut();
    void OnSave();

    // A value cell that becomes current shows its raw text, the one left its display form again.
    BOOL SetCurrentCell(int row, int col, UINT flags = kGridCellScrollIntoView) override;

protected:
    // The raw value texts, nothing for the other cells.
    CString GetCopyText(int row, int col) const override { return GetRawValueText(row, col); }
    BOOL IsCellEditable(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    void OnCellTextStored(int row, int col, const CString& text, UINT flags, const CGXStyle& style) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The pane owns the list: its window going, with the pane's or before it, leaves the object.
    void PostNcDestroy() override {}
    BOOL ProcessKeys(UINT message, WPARAM key, LPARAM keyData) override;

    void OnSize(UINT type, int cx, int cy);
    // The main menu's Edit menu at the point.
    void OnRButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    LRESULT OnTipQuery(WPARAM tool, LPARAM point);

    DECLARE_MESSAGE_MAP()

private:
    // The instance, key and variant bound to a row's three value cells, with the row's object.
    struct CBinding {
        CConstInstance* instance = nullptr;
        CObj* object = nullptr;
        int key = -1;
        int variant = 0;
    };

    // Null unless the binding's instance is still the one the document lists for its object: a reading
    // of the file's contents replaces every instance, and the list may not have been filled since.
    const CBinding* BindingAt(int row, int col) const;
    bool IsLive(const CBinding& binding) const;
    CConstraints* GetConstraints() const;
    void BuildColumns(int mode, bool online, const CDataTree& tree);
    void SetHeader(const CString& title);
    void LayoutColumns();
    int FillRows(CDataTree& tree, bool online, const CDataObjs* select);
    void AddObjectRow(const CDataTree& tree, CDataTreeNode& node, int row, int variant, int onlineValue);
    void AddSetRows(CDataTreeNode& node, int row, bool shadeToggle);
    void AddInstanceRow(CObj& object, int row, int variant);
    void SetCellText(const CGXRange& range, const CString& text, UINT alignment, bool bold, bool italic);
    void SetRowShade(int row, COLORREF background, COLORREF text);
    // The document's tree of the kind, or the list's own of the objects given.
    CDataTree* PrepareTree(int objKind, const CDataObjs* restrict);
    CString FormatValue(const CString& text) const;
    CSchedBrowse MakeStepBrowse() const;
    // A step of the list's own around the work, unless one is open; false when the journal refuses.
    template <class Work>
    bool InStep(const RECT& rect, Work work);
    RECT ScreenCellRect(int row, int col) const;

    CVantorView& m_view;
    CVantorConstraintsScope* m_scope;
    std::vector<CConstColInfo> m_columns;
    int m_minColumn = -1;
    int m_violationColumn = -1;
    int m_onlineColumn = -1;
    int m_firstTreeColumn = -1;
    int m_lastColumn = -1;
    // Index: row.
    std::vector<CBinding> m_bindings;
    std::array<std::map<const CConstInstance*, std::vector<int>>, kVariants> m_rows;
    CConstraint* m_constraint = nullptr;
    CInstances* m_instances = nullptr;
    int m_filterWord = -1;
    CDataTree* m_sourceTree = nullptr;
    int m_sourceChangeCounter = -1;
    std::unique_ptr<CDataTree> m_ownTree;
    // The value cell whose raw text shows while it is current.
    int m_rawRow = -1;
    int m_rawCol = -1;
};
