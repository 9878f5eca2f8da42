#pragma once
// A tree as the page of a drop field: the user opens the field, checks one row or several, and the
// field shows the choice. A click that makes a choice closes the popup with the by-click mark set
// (CCtrlDrop::IsCloseAccepted); links, Enter and Escape close it with the mark clear. The popup holds
// the mouse capture, so the tree passes the mouse on to its header and sub-tree itself.

#include "controls/drop/CtrlDropCtrl.h"
#include "controls/tree/CtrlTree.h"
#include "vocabulary/GrfxImage.h"

class CCtrlTreeDrop : public CCtrlTree, public CCtrlDropCtrl {
    DECLARE_DYNAMIC(CCtrlTreeDrop)

public:
    explicit CCtrlTreeDrop(int id);

    using CCtrlTree::Create;
    using CCtrlTree::SetFont;
    CWnd* GetWnd() override { return this; }
    BOOL Create(CWnd* popup) override;
    void SetFont(const CString& faceNames, int size) override;
    CString GetText() override;
    void PrepareDropDown(bool show) override;
    void OnDropDown(bool show) override;
    void UpdateNow() override;
    CSize GetIdealSize(int pageIndex) override;
    void SetTabInfo(int pageIndex, void* tabData, bool notify) override;
    void Apply(int steps) override;

    void CopyStyleTo(CCtrlTree& other) const override;
    void UpdateSearchText() override;
    void OnLinkClick(HTREEITEM item, int column) override;
    void OnSubTreeItemClick(NMHDR* notification, LRESULT* result) override;
    void NotifyEditChange() override;
    // The single checked row's own image, else the field image; false when neither is an image.
    virtual bool GetFieldImage(CGrfxImage& image);

    // What the field shows when no single checked row gives an image.
    CGrfxImage m_fieldImage;
    // The field's text while nothing is chosen, when prompts are shown.
    CString m_strPrompt;

protected:
    void OnMouseMove(UINT flags, CPoint point);
    void OnLButtonDown(UINT flags, CPoint point);
    void OnLButtonDblClk(UINT flags, CPoint point);
    void OnLButtonUp(UINT flags, CPoint point);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);

    DECLARE_MESSAGE_MAP()

private:
    // The press, after the page tabs, the header and the sub-tree had their turn.
    void HandleDropPress(UINT flags, CPoint point);
    // The header or the visible sub-tree under the cursor, or null.
    CWnd* ChildUnderCursor();
    void CloseDrop(bool byClick);
    // Empties the choices and checks the row, telling the owner.
    void ChooseOnly(HTREEITEM item);
};
