#pragma once
// One tree a message shows inside a text section: the caller fills the model, enters the record in
// the request's map under the number its text names, and after the window closed reads the user's
// checked entries from the record's choices.

#include "foundation/data/CtrlTreeChoices.h"
#include "foundation/data/DataTree.h"
#include "platform/mfc/values/Map.h"

struct CIntelliHelpTreeParams : public CDataTree {
    CIntelliHelpTreeParams(CDataTreeOwner* owner, int id)
        : CDataTree(owner, id)
    {
    }

    // The model the embedded control shows; the record itself unless set.
    CDataTree* treeShown = this;
    // Item style words by data word, applied to the control as the model is attached.
    CMap<DWORD, DWORD, DWORD, DWORD> stylesByData{10};
    // The control's choices, copied here at every update it reports.
    CCtrlTreeChoices choices;
    bool hideHeader = true;
    bool showPrompts = true;
    // With an item, its cell is edited as soon as the window opens.
    HTREEITEM itemToEdit = nullptr;
    int columnToEdit = 0;
};
