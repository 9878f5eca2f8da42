#pragma once
// The model behind every tree control: a tree of rows (CDataTreeItem) with its columns, the owner that
// fills and answers it, the controls that show it (each change reaches all of them), the ties between
// rows and the institution's objects, and sorting. A collection's own model can have derived models,
// filled from the same collection for other controls and refreshed with it.
//
// Object rows are registered with their objects while the model tracks objects, so that a change or
// deletion of an object reaches its rows in every model. A null owner is never asked.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataTreeColumn.h"
#include "foundation/data/DataTreeItem.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/data/DataTreeT.h"

#include <vector>

class CDataObjs;
class CDataTreeControl;
class CDataTreeOwner;
class CObj;

class CDataTree : public CDataTreeT<CDataTreeItem> {
public:
    CDataTree(CDataTreeOwner* owner, int id);
    // The controls that show the model go back to their own first.
    ~CDataTree() override;

    void DeleteNode(Node* node, bool notify) override;
    void SetHidden(Node* node, bool hide) override;
    void SetExpanded(Node* node, bool expand) override;
    // Empties the model with one refresh of the controls instead of one per row, registering nothing
    // with objects unless trackObjects; forgets the object filter and the links to source and derived
    // models.
    virtual void ClearAll(bool trackObjects);

    int GetId() const { return m_id; }
    CDataTreeOwner* GetOwner() const { return m_owner; }
    // Controls add themselves when they attach and remove themselves when they detach.
    CDataArrMap<CDataTreeControl*>& GetControls() { return m_controls; }
    bool IsFillPending() const { return m_fillPending; }
    CDataTree* GetSourceModel() const { return m_sourceModel; }
    // Makes the model derived from source, which refreshes it with itself.
    void SetSourceModel(CDataTree* source);
    const CDataArrMap<CDataTree*>& GetDerivedModels() const { return m_derivedModels; }
    // The kinds of all objects shown or referred to in the model.
    const CDataArrMap<int>& GetKinds() const { return m_kinds; }
    bool GetKeepIndependentChecks() const { return m_keepIndependentChecks; }
    void SetKeepIndependentChecks(bool keep) { m_keepIndependentChecks = keep; }
    bool IsTrackingObjects() const { return m_trackObjects; }
    // When set, the owner fills only these objects; not owned.
    const CDataObjs* GetObjectFilter() const { return m_objectFilter; }
    void SetObjectFilter(const CDataObjs* filter) { m_objectFilter = filter; }
    // The number of the latest full background image update of the model, shared by every control
    // that shows it: a row stamped with another number shows a stale state. A control raises it as it
    // starts such an update, and takes the number raised.
    int GetImageGeneration() const { return m_imageGeneration; }
    int RaiseImageGeneration() { return ++m_imageGeneration; }

    void RemoveAllColumns() { m_columns.clear(); }
    // A sub-property of -1 keeps the name (246) and column identifier -1; the colour is taken only when
    // set. Returns the index.
    int InsertColumn(int index, int property, const CDataStringID& title, int alignment = 0, int width = -1,
                     int widthShare = -1, int editKind = 0, const CDataColor& color = CDataColor(),
                     bool hidden = false, bool textFromOwner = false, int alternateId = -1, BYTE option = 0,
                     int subProperty = -1, int columnId = -1);
    int AddColumn(int property, const CDataStringID& title, int alignment = 0, int width = -1,
                  int widthShare = -1, int editKind = 0, const CDataColor& color = CDataColor(), bool hidden = false,
                  bool textFromOwner = false, int alternateId = -1, BYTE option = 0, int subProperty = -1);
    // Any sub-property when it is -1; -1 when no column matches.
    int FindColumn(int property, int subProperty) const;
    // The first column whose property lies from lowest to highest inclusive, its sub-property as in
    // FindColumn.
    int FindColumnInRange(int lowestProperty, int highestProperty, int subProperty) const;
    int FindColumnById(int columnId) const;
    int GetColumnCount() const { return static_cast<int>(m_columns.size()); }
    CDataTreeColumn* GetColumn(int index);
    const CDataTreeColumn* GetColumn(int index) const;

    // A new row with a cell per column and the text in column 0; null under a parent of another model.
    Node* InsertItem(const CDataStringID& text, HTREEITEM parent, HTREEITEM insertAfter, CObj* object, bool select);
    // A row that stands for the object, registered with it and expanded as the object's row was last.
    Node* InsertObjectItem(CObj* object, HTREEITEM parent, HTREEITEM insertAfter, bool select);
    // Where a new row for the object goes so that the parent's object rows stay in the objects' order:
    // a sibling, TVI_FIRST, or null for the last position.
    HTREEITEM GetObjectInsertAfter(const CObj* object, HTREEITEM parent);

    // Below the parent (null: the whole model) in pre-order, into children only when recursive.
    Node* FindItemByData(DWORD data, HTREEITEM parent, bool recursive);
    Node* FindItemByObject(const CObj* object, HTREEITEM parent, bool recursive);
    // The first row whose text in a column from first to last (-1: the first only) equals the text,
    // exactly or ignoring case; a style of -1 takes every row, another only rows of that style. The
    // walk goes through collapsed rows, past rows not shown when asked. visited, when given, counts
    // the rows passed before the one found.
    Node* FindItemByText(const CString& text, int firstColumn, HTREEITEM parent, bool recursive, bool exactCase,
                         int lastColumn, int style, bool skipNotShown, int* visited);
    // The node covers the count following siblings, as many of them as there are.
    void MergeRows(Node* node, int count);

    // The row refers to the object besides its own, so that a change of the object refreshes it.
    void AddObjectLink(Node* node, CObj* object);
    void AddObjectLinks(Node* node, const CDataObjs& objects);
    void RemoveObjectLinks(Node* node);

    // The object's row in this model, or null.
    Node* GetObjectItem(CObj* object);
    // The objects of the top-level object rows, in their order.
    CDataObjs GetTopLevelObjects() const;
    // The node itself when it is this model's; otherwise this model's row of the node's object whose
    // chain of parents shows the same objects, level by level, up to the top.
    Node* FindCorrespondingItem(Node* node);

    void UpdateControls(bool resetPositions, bool refreshChoices);
    void ResetControls();
    void SetFillPending(bool pending);
    // The pending fill happens when a control that shows the model is visible; control counts as one.
    void FillIfShown(const CDataTreeControl* control);
    using CDataTreeT::SetChildrenPending;
    // A row's cells changed: the change counter moves, so that whoever compares it sees the change.
    using CDataTreeT::CountChange;

    // Sorts the children of the node (null: the root) by the column with compare (null: CompareItems).
    // Only a sort of the root asks the owner first, which may refuse it or change the direction, and
    // tells the owner and the controls after. The rectangle is for the owner's questions. False when
    // nothing was sorted.
    bool SortItems(int column, Node* node, CDataTreeCompare compare, bool recursive, bool ascending, bool quiet,
                   const RECT* questionRect);
    // The default order: unsortable objects last, then the objects' own order for the column's property,
    // else the cells' texts in natural order without regard to case; equal rows of objects by the
    // objects' order numbers. Texts that come from the owner are asked and stored in the cells.
    static int CompareItems(CDataTree& model, Node* a, Node* b, int column, bool ascending);
    // For owners that keep rows in their objects' order: by the objects' order numbers, in the
    // direction of the sort; rows of no object are equal to every row.
    static int CompareByOrder(CDataTree& model, Node* a, Node* b, int column, bool ascending);

private:
    // Each control hears before rows go, so that none still walks them.
    void TellRowsLeaving();
    bool IsOwnOrRoot(const Node* node) const { return node == GetRoot() || IsOwnNode(node); }
    Node* ResolveStart(HTREEITEM parent);
    template <class Match>
    Node* FindItem(HTREEITEM parent, bool recursive, Match match);
    template <class Match>
    int FindColumnWhere(Match match) const;
    void RegisterObjectNode(CObj* object, Node* node);
    void UnregisterObjectNode(Node* node);
    void SortChildren(Node* node, int column, CDataTreeCompare compare, bool ascending);

    int m_id = 0;
    CDataTreeOwner* m_owner = nullptr;
    int m_imageGeneration = 0;
    CDataArrMap<CDataTreeControl*> m_controls;  // in attach order
    bool m_fillPending = false;                 // the owner fills the model once a control shows it
    CDataTree* m_sourceModel = nullptr;
    CDataArrMap<CDataTree*> m_derivedModels;
    CDataArrMap<int> m_kinds{0, -1};
    bool m_keepIndependentChecks = false;  // a check that replaces the checked rows keeps independent ones
    std::vector<CDataTreeColumn> m_columns;
    bool m_trackObjects = true;
    const CDataObjs* m_objectFilter = nullptr;
};
