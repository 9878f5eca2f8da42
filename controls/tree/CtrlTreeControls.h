#pragma once
// What the object model's owners of tree models ask of the tree controls, answered by the real
// controls and drop-downs. Made once at start, it stays installed for as long as it lives.

#include "model/seams/ObjTreeControls.h"

class CCtrlTreeControls final : public CObjTreeControls {
public:
    CCtrlTreeControls();
    ~CCtrlTreeControls();
    CCtrlTreeControls(const CCtrlTreeControls&) = delete;
    CCtrlTreeControls& operator=(const CCtrlTreeControls&) = delete;

    CCtrlTree* GetCtrlWnd(CDataTreeControl& control) override;
    void SetChoices(CCtrlTree& control, const CCtrlTreeChoices& choices) override;
    void CheckEntry(CCtrlTree& control, CDataTreeNode& item) override;
    void AttachTree(CCtrlDrop& drop, CDataTree& model, const CCtrlTreeChoices& choices) override;
    void SetDataTree(CCtrlTree& control, CDataTree* model) override;
    CDataTree* GetDataTree(CCtrlTree& control) override;
    void RefreshDropField(CCtrlTree& control) override;
    // The choice is the data of the drop-down's page tab that offers the arrangement.
    void SetChoiceHidden(CCtrlTree& control, int choice, bool hidden) override;
};
