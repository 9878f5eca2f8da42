#pragma once
// The base of every collection of institution objects, itself an object of kind 39 whose own
// properties are its list settings. A collection holds its objects in creation order, registers them
// with the institution, owns the property schema of its kind and its own display tree, and is stored
// in two places: its items part (one element per object) and its element of the institution's
// "properties" part (the list settings and the schema rows, with the user's changes to them).
//
// The objects are held as plain pointers because each keeps its own list position; the collection
// deletes those of the kinds that collections own (CObj::DeleteObj) when it drops them. The lock is
// for callers that need the collection whole; no operation here takes it.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/data/DataTreeT.h"
#include "foundation/threads/UtilThreadSafe.h"
#include "foundation/xml/DataXml.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfos.h"
#include "platform/mfc/values/Array.h"
#include "platform/mfc/values/List.h"
#include "platform/mfc/values/String.h"

#include <unordered_set>
#include <vector>

class CCtrlTreeChoices;
class CDataContainerFile;
class CDataObjStr;
class CGrfxDC;
class CObjInstitution;
class CObjLoadProgress;

class CObjs : public CObj, public CLockable<CDataTreeOwner> {
public:
    // m_nOverlapMode.
    enum : int { kOverlapNone = 0, kOverlapAll = 1, kOverlapPerObject = 2 };
    // m_nSortBy.
    enum : int { kSortByName = 0, kSortByShortName = 1, kSortCustom = 2 };

    // Starts the schema with the identifier and the deleted mark; the identifier is "objslist-" and
    // the tag, and the collection's own collection is the institution's saved list settings.
    CObjs(CObjInstitution* school, int itemKind, const CString& tag, const CString& itemTag);
    // Drops every object first.
    ~CObjs() override;

    // The list settings: sort order (155), quantity sums (156, 157, 158), and the name.
    void* GetMemberPtr(int propId) override;
    // Also a collection outside any collection is recorded for undo before it changes.
    void SetPropertyValue(CObjProperty value) override;
    // Every change of a setting is a change of the schema element; the custom order numbers the
    // objects as the own tree shows them.
    void OnPropertyChanged(int propId) override;
    // Of every object, in creation order.
    void RefreshTreeNodes() override;
    // Of every object; a purge marks the collection modified.
    bool PurgeDeletedReferences() override;

    // Schema. The overlapping-cells row (174) and the mode it decides: 2 while that row is enabled.
    virtual void AddOverlapProperty();
    virtual void UpdateOverlapMode();
    // The first enabled row, not excluded, whose references name objects of the kind; null when none.
    virtual CObjPropertyInfo* FindInfoForKind(int kind);
    // Whether an object that shows in the collection's own tree by its kind is kept out of it.
    virtual bool KeepsOutOfTree(const CObj& obj) const;
    // Whether the flag word of the kind's reference row (42: the teachers' row) lets the resources
    // differ per cell; and whether more than one of them may. False for a kind without a row.
    bool HasFlag(int kind);
    bool IsPerCellMulti(int kind);
    // Rows of the resource kinds, each appended at the end and not enabled: the maximum and the
    // planned, unassigned, scheduled and unscheduled quantities; the note; the departments; the
    // activities.
    void AddQuantityProperties();
    void AddNoteProperty();
    void AddDepartmentProperty();
    void AddActivitiesProperty();

    // True counts a change.
    virtual void SetModified(bool modified);
    bool IsModified() const { return m_bModified; }
    int GetChangeCount() const { return m_nChangeCount; }
    // Tells those who compare the counter that the contents read differently, without a modification.
    void CountChange() { ++m_nChangeCount; }

    // Takes the object in at the end of the list: numbers it when it has no order yet (after the
    // object of the tree node after, when given), registers it with the institution, marks the
    // collection modified and enters the object in the trees that show its kind when asked (after that
    // node). A new object (asNew) gets the defaults of one the user makes, and appears through the
    // deleted property so that an open undo step records it, before it enters the trees.
    virtual void Add(CObj* obj, bool insertInTrees, CDataTreeNode* after, bool asNew);
    // A neighbour's colour gives the object a colour of its own; the department filter its departments.
    virtual void InitNewObject(CObj* obj);
    // Unlinks the object from its parents and children (their nodes moving when asked) and from the
    // institution, takes it out of the list, and out of the trees when asked, and deletes it when its
    // kind is owned. The caller must not use it afterwards.
    virtual void Remove(CObj* obj, bool removeFromTrees);
    virtual void RemoveDeleted(bool removeFromTrees);
    // Empties the collection and its own tree: deletes the owned objects; not modified afterwards.
    virtual void RemoveAll();

    // The n-th object (from 0) that is not deleted, not exclude, and without children unless
    // withParents; in creation order, or in the order of the own tree's shown object rows. Null when
    // there are fewer.
    CObj* FindObj(int n, bool inTreeOrder, CObj* exclude, bool withParents);
    CObj* FindFirstObj(bool inTreeOrder, CObj* exclude, bool withParents);
    // The n-th (from 0) child node of the parent's node in the own tree whose object is not deleted;
    // null when there are fewer, or the parent has no node.
    CObj* GetNthChild(CObj* parent, int n);
    // The objects not deleted that the department filter and the current department let through.
    virtual int CountInDepartments();
    // Some object is neither deleted nor hidden in the own tree.
    bool HasVisibleObjs();
    // References to the objects not deleted, in creation order.
    virtual void GetAllRefs(CDataObjs& out);
    // Every object, deleted ones too, in creation order.
    virtual void GetObjArray(CArray<CObj*>& out);
    // The objects not deleted, in creation order, less those that a set flag excludes.
    virtual void CollectRefs(CDataObjs& out, bool skipWithChildren, bool skipWithParents, bool skipBelowSecondLevel,
                             bool onlyWithParents, bool clearFirst, bool onlyInDepartments);
    void CollectAllRefs(CDataObjs& out);
    // Whether an object that is not deleted has content.
    bool AnyHasContent();

    // The reference tree of pickers and filters: the objects without parents as roots, each node
    // with its object's children (of the allowed kinds, when given). With keep, a node that leads to
    // no kept object goes.
    virtual void AddRootRefs(CDataTreeT<CDataObj>& tree);
    virtual void ExpandRefNode(CDataTreeT<CDataObj>& tree, CDataTreeTNode<CDataObj>* node, const CDataObjs* keep,
                               const CDataArrMap<int>* allowed);
    virtual void BuildRefTree(CDataTreeT<CDataObj>& tree, const CDataObjs* keep, CDataTreeTNode<CDataObj>* first,
                              const CDataArrMap<int>* allowed);

    // The owner of its own tree and of every tree it fills. Columns come from the schema; a row shows
    // its object's values, bold with live children, italic and red when deleted, and hidden when
    // deleted or outside the departments.
    void InitColumns(CDataTree* tree) override;
    void UpdateItem(CDataTree* tree, CDataTreeNode* node) override;
    // The parent row shows whether it still has live children.
    void OnItemHidden(CDataTree* tree, CDataTreeNode* node, bool hidden) override;
    // A collection in custom order is never sorted. The user's sort of the own tree (not quiet, not by
    // a computed column) is an undoable change within a depth of the journal, renumbers the objects
    // and, sorted by the column's own texts, goes to the sharing server.
    bool OnBeforeSort(CDataTree* tree, int column, CDataTreeCompare compare, bool* ascending, bool quiet,
                      const RECT* questionRect) override;
    void OnAfterSort(CDataTree* tree, int column, CDataTreeCompare compare, bool ascending, bool quiet,
                     const RECT* questionRect) override;
    // The chosen objects' names, or the kind with their count when there are more than maxCount
    // (-1: no limit); false for a tree the collection does not show its objects in.
    bool GetChoicesText(CCtrlTree* control, CDataTree* tree, const CCtrlTreeChoices& choices, int maxCount,
                        CString& text) override;
    // Computed quantity columns, through the view.
    CString GetCellText(CCtrlTree* control, CDataTree* tree, CDataTreeNode* node, int column, bool drawing) override;
    bool DrawCellText(CCtrlTree* control, CDataTree* tree, CDataTreeNode* node, int column, const CString& text,
                      CGrfxDC* dc, const RECT& cell, int alignment) override;
    // The key is an object.
    CDataTreeNode* GetItemForKey(CDataTree* tree, DWORD_PTR key) override;

    // A column per enabled row with a width, but the colour, of a kind the institution uses (of the
    // given ids only, when given), each followed by the columns of the referenced objects' properties
    // it has widths for; the parents and short names of those stand before it.
    void BuildColumns(CDataTree* tree, bool clear, const CDataArrMap<int>* onlyIds);
    // The top-level rows: the objects without parents, of the list (sorted) or of the collection
    // (creation order, deleted ones too), under the parent or as a new fill. Linked, the tree mirrors
    // the own tree. A new fill with one shown row expands it.
    virtual void FillTreeItems(CDataTree* tree, const CDataObjs* refs, bool link, CDataTreeNode* parent);
    // The rows of the item's children in the collection's order (of the allowed kinds, deleted ones
    // when asked, hidden), and below them theirs. With keep, only the way to the kept objects stays:
    // an item that is not kept goes without child rows, and is marked as a path with them; with
    // keepBelowKept, everything below a kept object stays.
    virtual void FillChildItems(CDataTree* tree, CDataTreeNode* item, const CDataObjs* keep,
                                const CDataArrMap<int>* allowedKinds, bool includeDeleted, bool keepBelowKept);
    // The children of first and its following siblings; without first, a new fill of the top level
    // (the roots of the kept objects, with keep) first. Filling the own tree clears its pending mark.
    virtual void FillTreeLevel(CDataTree* tree, const CDataObjs* keep, CDataTreeNode* first,
                               const CDataArrMap<int>* allowedKinds, bool includeDeleted, bool keepBelowKept);
    // A mirror of the own tree: the top-level rows, and below each one that is not deleted its
    // children's, expanded when asked.
    virtual void RefillTree(CDataTree* tree, const CDataObjs* refs, const CDataObjs* keep,
                            const CDataArrMap<int>* allowedKinds, bool expand, bool includeDeleted);
    // One top-level row per reference, in the collection's order (the list is sorted); no hierarchy.
    virtual void FillTreeWithRefs(CDataTree* tree, CDataObjs& refs);
    // The columns again, then every row from its object.
    virtual void RefreshTree(CDataTree* tree);
    // The trees after the own one that show the collection's objects under those of other collections;
    // none in the base.
    virtual void RefillExtraTrees();
    // Whether the tree is one of those that RefillExtraTrees fills.
    virtual bool IsExtraTree(const CDataTree& tree) const;
    // While the school is read, the rows of a changed object wait for RefreshChangedRows.
    void RefreshLater(const CObj& obj) { m_refreshLater.insert(&obj); }
    // The rows of each object that changed while the school was read, in the collection's order.
    void RefreshChangedRows();
    // Empties every tree that shows the collection's objects, rows registered with them unless not
    // asked.
    virtual void ResetTrees(bool trackObjects);
    virtual void UpdateTreeControls();
    // The text of a computed quantity column and its number; empty for other ids, and without a view.
    virtual void GetComputedText(CDataObjStr& out, CObj* obj, int propId, bool plainText);
    virtual bool DrawComputedCell(CObj* obj, int propId, const CString& text, CGrfxDC* dc, const RECT& cell,
                                  int alignment);
    // Numbers the objects from 0 in the order the own tree shows them, an object shown twice where it
    // is first; the others keep their numbers.
    virtual void RenumberOrder();

    // Whether the collection keeps its objects in their own order instead of sorting them by the
    // property: always in custom order (unless that is to be ignored); activities for the name only;
    // the calendar, period and schema kinds for the name and the short name.
    virtual bool KeepsOwnOrder(int propId, bool ignoreCustomOrder);

    // The items part. Each stored kind reads its own, knowing the class of its items. A collection
    // with its own items part writes it whole while modified; for any other the base only clears
    // the modified mark.
    virtual void LoadXml(CDataContainerFile& container);
    virtual void SaveXml(CDataContainerFile& container);
    // One element per object under the root, children nested in their parents' elements (an object
    // with two parents under both), every level in the collection's order. The walk is the
    // collection's own and shows every object, whatever a tree shows; objects that are not stored
    // are left out with everything below them.
    virtual void WriteXmlItems(CDataXml::xml_node root);
    // The collection's element of the "properties" part: the list settings, then the schema rows.
    // Reading lets the file decide the order of the rows it names; built-in rows it leaves out keep
    // their places, rows of keys the kind does not know become user-defined properties, and no id
    // comes twice.
    virtual void ReadXmlSchema(CDataXml::xml_node parent);
    virtual void WriteXmlSchema(CDataXml::xml_node parent);

    CObjInstitution* m_pSchool;
    int m_nItemKind;
    CString m_strTag;      // the items part, its root element and the schema element
    CString m_strItemTag;  // the element of one object
    int m_nOverlapMode = kOverlapAll;
    int m_nQtyCells = 0;  // 1: quantities count overlapping cells each
    int m_nQtySum = 0;  // how quantities add up over a selection: 0 per week, 1 per day, 2 per term
    int m_nTimeQtySum = 0;  // the unit of quantity texts (CObjQuantity::Format)
    int m_nSortBy = kSortByName;
    int m_nLastSortProperty = 0;  // the column a tree of the collection was last sorted by
    bool m_bLastSortAscending = true;
    CObjPropertyInfos m_infos;
    bool m_bSchemaChanged = false;
    bool m_bModified = false;
    int m_nChangeCount = 0;
    CDataTree m_tree{this, 0};
    bool m_bTreesPending = false;  // the trees want a refresh
    // While a school is read: its end fills the extra trees anew, so they take no rows before, and the
    // rows of a changed object are refreshed once after each part.
    bool m_bSchoolReading = false;
    CDataArrMap<CDataTree*> m_trees;  // m_tree first, then the trees of other collections that show ours
    CList<CObj*> m_list{10};

protected:
    // The objects in the collection's order; equal ones keep the order they had.
    static std::vector<CObj*> InOrder(std::vector<CObj*> objs);
    // The items part written whole under a root of the collection's tag, named after that root; the
    // modified mark is cleared.
    void WriteItemsPart(CDataContainerFile& container);
    // The base's SaveXml writes the items part (above), only while modified.
    bool m_bOwnItemsPart = false;
    // Every element under the root becomes an object of the kind that reads itself and joins the
    // collection (its trees too when asked), a step of the progress when there is one.
    void ReadItems(CDataXml::xml_node root, CObjLoadProgress* progress, bool insertInTrees = true);
    // The elements under the root, the steps of its load: comments and text are no items.
    static int CountElements(CDataXml::xml_node root);

private:
    // The object leaves the institution's identifier and name indexes.
    void LeaveIndexes(CObj& obj);
    // Bits 0x10 and 0x20 of the kind's reference row; 0 without a row.
    int GetPerCellBits(int kind);
    // Whether a sort of the tree by the column is the user's change of the own tree's order.
    bool IsUndoableSort(CDataTree* tree, int column, bool quiet);
    // The column's property of the referenced objects' collection that the row has a width for.
    void AddSubColumns(CDataTree* tree, const CObjPropertyInfo& row, int ownColumn);
    // The object's element under parent and, nested, its children's; path holds the objects above.
    void WriteXmlItem(CDataXml::xml_node parent, CObj& obj, std::vector<CObj*>& path);
    // The schema row of the element: the kind's row of its key, or a user-defined one.
    std::unique_ptr<CObjPropertyInfo> ReadSchemaRow(CDataXml::xml_node element,
                                                    const std::vector<std::unique_ptr<CObjPropertyInfo>>& builtIn);

    std::unordered_set<const CObj*> m_refreshLater;
};
