#pragma once
// What a tree model tells the controls that show it. The tree control implements it; the model keeps
// the controls in attach order and never owns them.

#include "foundation/data/DataTreeNode.h"

class CDataTreeControl {
public:
    virtual void OnTreeItemInserted(CDataTreeNode* node, bool selectPending) = 0;
    // Before the node leaves the model, or as it is hidden (the control calls it so itself).
    virtual void OnTreeItemRemoved(CDataTreeNode* node, bool hiding) = 0;
    virtual void OnTreeItemHidden(CDataTreeNode* node) = 0;
    // The row's cells were refreshed from its object; a control that shows the row repaints it.
    virtual void OnTreeItemChanged(CDataTreeNode* /*node*/) {}
    virtual void OnTreeChanged(bool forgetPositions, bool refreshChoices) = 0;
    // Rows are about to leave the model (deleted, or all of them cleared): nothing may still walk them.
    virtual void OnTreeRowsLeaving(CDataTree* /*model*/) {}
    // The model is being destroyed; a control that shows it goes back to its own.
    virtual void OnTreeDeleted(CDataTree* model) = 0;
    virtual void UpdateHeaderExpandState() = 0;
    // Attaches the control to the model again, keeping selection and choices and rebuilding the header
    // with redrawing off, then repaints it whole.
    virtual void ReattachDataTree(CDataTree* model) = 0;
    virtual bool IsControlVisible() const = 0;

protected:
    ~CDataTreeControl() = default;
};
