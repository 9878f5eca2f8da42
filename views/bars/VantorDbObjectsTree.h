#pragma once
// The object-kind tree: a caption strip of kind buttons over a four-column tree that lists the objects
// of one kind (kind mode) or one of the special lists Institution, Vocabulary and Properties. It keeps
// the objects selected in the tree, copies them and pastes them as new objects in one undo step, and
// leaves the filling of the tree to the class that derives from it. The database editor's pages list
// their objects themselves, so the objects bar's tree is its only class made; it lives beside it.

#include "controls/caption/CtrlCaption.h"
#include "controls/tree/CtrlTree.h"
#include "controls/views/BaseFormView.h"
#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "model/collections/ObjSavedProperties.h"

#include <vector>

class CObj;
class CObjSchool;
class CObjs;
class CVantorSidePanePane;

class CVantorDbObjectsTree : public CBaseFormView, public CDataTreeOwner {
public:
    static constexpr UINT kTemplateId = 20435;
    static constexpr UINT kTreeId = 21070;
    static constexpr UINT kCaptionId = 21377;
    // The special lists, by the phrases of their names.
    static constexpr int kInstitutionList = 5295;
    static constexpr int kVocabularyList = 5206;
    static constexpr int kPropertiesList = 5233;
    static constexpr UINT kPasteCommand = 3360;

    ~CVantorDbObjectsTree() override;

    void OnInitialUpdate() override;

    virtual void CreateKindButtons();
    virtual void ShowKind(int kind);
    // A special list by its phrase.
    virtual void ShowSpecialList(int phrase);
    // The selected objects stored for a paste; a tip at the tree without a selection.
    virtual void CopyObjects();
    // Whether the stored objects become members of the selection's objects (the targets, true) or go
    // beside them, and into which objects; false when they may not be pasted there at all.
    virtual bool CanPasteInto(const CDataArrMap<HTREEITEM>& items, CDataObjs& targets);
    // New objects made from the stored ones, in one undo step.
    virtual void PasteObjects();
    // The institution whose objects are shown.
    virtual CObjSchool* GetSchool() = 0;
    // The pane whose list lies beside the tree; null for none.
    virtual CVantorSidePanePane* GetNeighbourPane() { return nullptr; }
    virtual void FillTree() {}

    // The objects of the selected items, in the tree's selection order; only in kind mode, and only
    // while some item is visible.
    void CollectSelection();
    void RefillNeighbourList();

    // Passed on to the shown kind's collection.
    void InitColumns(CDataTree* model) override;
    void UpdateItem(CDataTree* model, CDataTreeNode* node) override;

    bool IsKindMode() const { return m_kindMode != 0; }
    int GetShownKind() const { return m_shownKind; }
    int GetShownSpecialList() const { return m_shownSpecialList; }
    const CDataObjs& GetSelection() const { return m_selection; }
    const CObjSavedProperties& GetStoredObjects() const { return m_stored; }
    int GetStoredKind() const { return m_storedKind; }
    CCtrlTree& GetTree() { return m_tree; }
    CCtrlCaption& GetCaption() { return m_caption; }

protected:
    // Never made alone.
    CVantorDbObjectsTree();

    // The collection of the shown kind in the shown institution; null outside kind mode.
    CObjs* GetShownCollection();
    // The strip's buttons of the kinds and lists, shown or hidden, pressed for the shown one.
    void UpdateKindButtons();

    void OnSize(UINT type, int cx, int cy);
    // The strip along the top and the tree below it, once both have windows.
    virtual void LayoutChildren(int cx, int cy);
    int OnMouseActivate(CWnd* desktop, UINT hitTest, UINT message);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    DECLARE_MESSAGE_MAP()

    BYTE m_kindMode = 1;
    int m_shownKind = -1;
    int m_shownSpecialList = -1;
    CDataObjs m_selection;
    CObjSavedProperties m_stored;
    int m_storedKind = -1;
    CCtrlTree m_tree;
    CCtrlCaption m_caption;
    // The rows the tree shows; the view answers for them.
    CDataTree m_rows{this, 0};

private:
    // The stored objects made again in the institution, with the targets as parents when given, else
    // their originals' parents with pasted ones replaced; the objects made, in the order stored.
    std::vector<CObj*> MakeCopies(CObjSchool& school, const CDataObjs* targets);
    // The stored object's family that goes with it: what a time scale, periods list, term or week holds.
    void StoreFamily(CObj& obj, int& row);
};
