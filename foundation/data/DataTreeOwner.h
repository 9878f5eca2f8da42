#pragma once
// The interface through which whoever owns a tree model fills it and answers the controls that show it:
// collections, the institution, panes, dialogs and the tree control itself for its own model. Every
// operation has a default, so an owner overrides only what it needs. An owner is never deleted through
// this interface.
//
// Control is the control that asks (null when the model asks), model the model, node or item a row of
// it. Owner texts are asked for cells whose column has text from the owner or whose cell has the
// text-from-owner style, when a control draws or reads them and when the model sorts (no control, not
// drawing then).

#include "foundation/data/DataTreeNode.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"

class CCtrlDrop;
class CCtrlTree;
class CCtrlTreeChoices;
class CGrfxDC;
class CObj;

class CDataTreeOwner {
public:
    // Before a collection fills the model: (re)define its columns.
    virtual void InitColumns(CDataTree* /*model*/) {}
    // The row must show its object's current values.
    virtual void UpdateItem(CDataTree* /*model*/, CDataTreeNode* /*node*/) {}
    // The node's pending children are wanted: its pending mark is already cleared, and it expands next.
    virtual void FillChildren(CDataTree* /*model*/, CDataTreeNode* /*node*/) {}
    // The model's pending fill is wanted: a control shows it.
    virtual void FillTree(CDataTree* /*model*/) {}
    virtual void OnItemHidden(CDataTree* /*model*/, CDataTreeNode* /*node*/, bool /*hidden*/) {}
    virtual void OnControlAttached(CCtrlTree* /*control*/, CDataTree* /*model*/) {}
    // A drop-down tree is about to open; the owner may refresh or replace the model it shows.
    virtual void OnDropSelect(CCtrlTree* /*control*/, CCtrlDrop* /*drop*/) {}
    virtual void OnDropStateChange(CCtrlTree* /*control*/, int /*page*/, int /*tabData*/) {}
    // Before the top level is sorted: false refuses the sort; the direction may be changed. The
    // rectangle is where questions may be shown, null for nowhere.
    virtual bool OnBeforeSort(CDataTree* /*model*/, int /*column*/, CDataTreeCompare /*compare*/, bool* /*ascending*/,
                              bool /*quiet*/, const RECT* /*questionRect*/)
    {
        return true;
    }
    virtual void OnAfterSort(CDataTree* /*model*/, int /*column*/, CDataTreeCompare /*compare*/, bool /*ascending*/,
                             bool /*quiet*/, const RECT* /*questionRect*/)
    {
    }
    // A drop-down editor opens: the owner fills it.
    virtual void OnBeginEdit(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, CCtrlDrop* /*drop*/) {}
    virtual void OnEditChange(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, CCtrlDrop* /*drop*/) {}
    // Before a number cell is edited: 0 to 99999, no format, no decimals, no special values.
    virtual void GetEditLimits(CCtrlTree* control, CDataTreeNode* item, int& minimum, int& maximum, CString& format,
                               int& decimals, bool& zeroIsInfinite, bool& negativeIsInfinite, bool& zeroIsEmpty);
    // Before an edited value is stored: false keeps the editor open; the text may be changed.
    virtual bool OnEndEdit(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, int /*column*/, CString& /*text*/,
                           bool /*parse*/)
    {
        return true;
    }
    virtual void OnItemEdited(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, int /*column*/) {}
    // Before a file cell opens the file dialog: no default extension, every file; several files is left
    // as the control set it.
    virtual void GetFileFilter(CCtrlTree* control, CDataTreeNode* item, CString& defaultExtension, CString& filter,
                               bool& severalFiles);
    // The one-line summary of the checked entries; false lets the control build it.
    virtual bool GetChoicesText(CCtrlTree* /*control*/, CDataTree* /*model*/, const CCtrlTreeChoices& /*choices*/,
                                int /*summaryMode*/, CString& /*text*/)
    {
        return false;
    }
    virtual CString GetCellText(CCtrlTree* /*control*/, CDataTree* /*model*/, CDataTreeNode* /*node*/, int /*column*/,
                                bool /*drawing*/)
    {
        return CString();
    }
    // True: the owner drew the cell's text and the control draws nothing more.
    virtual bool DrawCellText(CCtrlTree* /*control*/, CDataTree* /*model*/, CDataTreeNode* /*node*/, int /*column*/,
                              const CString& /*text*/, CGrfxDC* /*dc*/, const RECT& /*cell*/, int /*alignment*/)
    {
        return false;
    }
    virtual CString GetToolTip(CCtrlTree* /*control*/, CDataTreeNode* /*item*/, DWORD /*data*/, CObj* /*object*/,
                               int /*column*/)
    {
        return CString();
    }
    // The row that stands for a key the caller has (an object, say), so that a control can scroll to it.
    virtual CDataTreeNode* GetItemForKey(CDataTree* /*model*/, DWORD_PTR /*key*/) { return nullptr; }

protected:
    ~CDataTreeOwner() = default;
};
