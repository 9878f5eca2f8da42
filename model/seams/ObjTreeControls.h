#pragma once
// What the owners of tree models in the object model ask of the tree controls that show them: the
// control behind a model's control, the entries it checks, a drop-down editor's tree, and the model
// a control shows. The tree control installs it as it starts; tests install a fake. Without one,
// owners leave the controls as they are.

#include "foundation/data/DataTreeNode.h"

class CCtrlDrop;
class CCtrlTree;
class CCtrlTreeChoices;
class CDataTree;
class CDataTreeControl;

class CObjTreeControls {
public:
    // The tree control that is the model's control.
    virtual CCtrlTree* GetCtrlWnd(CDataTreeControl& control) = 0;
    // The control's checked entries become the choices, each with its value.
    virtual void SetChoices(CCtrlTree& control, const CCtrlTreeChoices& choices) = 0;
    // The row becomes the control's one checked entry.
    virtual void CheckEntry(CCtrlTree& control, CDataTreeNode& item) = 0;
    // The drop-down editor shows the model, with the choices checked.
    virtual void AttachTree(CCtrlDrop& drop, CDataTree& model, const CCtrlTreeChoices& choices) = 0;
    // The control shows the model; null gives it back its own tree.
    virtual void SetDataTree(CCtrlTree& control, CDataTree* model) = 0;
    // The model the control was last told to show; null for its own tree.
    virtual CDataTree* GetDataTree(CCtrlTree& control) = 0;
    // The closed field of the control's drop-down writes its text again.
    virtual void RefreshDropField(CCtrlTree& control) = 0;
    // The control's drop-down offers the choice of an arrangement, or hides it.
    virtual void SetChoiceHidden(CCtrlTree& control, int choice, bool hidden) = 0;

protected:
    ~CObjTreeControls() = default;
};

// Null removes them; the controls stay the caller's.
void SetTreeControls(CObjTreeControls* controls);
CObjTreeControls* GetTreeControls();
