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

#include "foundation/DataObjs.h"
#include "foundation/DataTree.h"
#include "foundation/DataTreeOwner.h"
#include "foundation/DataTreeT.h"
#include "foundation/DataXml.h"
#include "foundation/UtilThreadSafe.h"
#include "model/Obj.h"
#include "model/ObjPropertyInfos.h"
#include "platform/mfc/Array.h"
#include "platform/mfc/List.h"
#include "platform/mfc/String.h"

#include <vector>

class CDataContainerFile;
class CObjInstitution;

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
    // Every change of a setting is a change of the schema element.
    void OnPropertyChanged(int propId) override;
    // Of every object; a purge marks the collection modified.
    bool PurgeDeletedReferences() override;

    // Schema. The overlapping-cells row (174) and the mode it decides: 2 while that row is enabled.
    virtual void AddOverlapProperty();
    virtual void UpdateOverlapMode();
    // The first enabled row, not excluded, whose references name objects of the kind; null when none.
    virtual CObjPropertyInfo* FindInfoForKind(int kind);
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

    // Takes the object in at the end of the list: numbers it when it has no order yet (after the
    // object of the tree node after, when given), registers it with the institution and marks the
    // collection modified. A new object (asNew) gets the defaults of one the user makes, and appears
    // through the deleted property so that an open undo step records it.
    virtual void Add(CObj* obj, bool insertInTrees, CDataTreeNode* after, bool asNew);
    // A neighbour's colour gives the object a colour of its own; the department filter its departments.
    virtual void InitNewObject(CObj* obj);
    // Unlinks the object from its parents and children and from the institution, takes it out of the
    // list and deletes it when its kind is owned. The caller must not use it afterwards.
    virtual void Remove(CObj* obj, bool removeFromTrees);
    virtual void RemoveDeleted(bool removeFromTrees);
    // Empties the collection: deletes the owned objects; not modified afterwards.
    virtual void RemoveAll();

    // The n-th object (from 0) that is not deleted, not exclude, and without children unless
    // withParents; in creation order, or in the order of the own tree's shown object rows. Null when
    // there are fewer.
    CObj* FindObj(int n, bool inTreeOrder, CObj* exclude, bool withParents);
    CObj* FindFirstObj(bool inTreeOrder, CObj* exclude, bool withParents);
    // The objects not deleted that the department filter and the current department let through.
    virtual int CountInDepartments();
    // References to the objects not deleted, in creation order.
    virtual void GetAllRefs(CDataObjs& out);
    // Every object, deleted ones too, in creation order.
    virtual void GetObjArray(CArray<CObj*>& out);
    // The objects not deleted, in creation order, less those that a set flag excludes.
    virtual void CollectRefs(CDataObjs& out, bool skipWithChildren, bool skipWithParents, bool skipBelowSecondLevel,
                             bool onlyWithParents, bool clearFirst, bool onlyInDepartments);
    void CollectAllRefs(CDataObjs& out);

    // The reference tree of pickers and filters: the objects without parents as roots, each node
    // with its object's children (of the allowed kinds, when given). With keep, a node that leads to
    // no kept object goes.
    virtual void AddRootRefs(CDataTreeT<CDataObj>& tree);
    virtual void ExpandRefNode(CDataTreeT<CDataObj>& tree, CDataTreeTNode<CDataObj>* node, const CDataObjs* keep,
                               const CDataArrMap<int>* allowed);
    virtual void BuildRefTree(CDataTreeT<CDataObj>& tree, const CDataObjs* keep, CDataTreeTNode<CDataObj>* first,
                              const CDataArrMap<int>* allowed);

    // Whether the collection keeps its objects in their own order instead of sorting them by the
    // property: always in custom order (unless that is to be ignored); activities for the name only;
    // the calendar, period and schema kinds for the name and the short name.
    virtual bool KeepsOwnOrder(int propId, bool ignoreCustomOrder);

    // The items part. Each stored kind reads and writes its own, knowing the class of its items; the
    // base only clears the modified mark.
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
    CObjPropertyInfos m_infos;
    bool m_bSchemaChanged = false;
    bool m_bModified = false;
    int m_nChangeCount = 0;
    CDataTree m_tree{this, 0};
    CDataArrMap<CDataTree*> m_trees;  // m_tree first, then the trees of other collections that show ours
    CList<CObj*> m_list{10};

private:
    // The object's element under parent and, nested, its children's; path holds the objects above.
    void WriteXmlItem(CDataXml::xml_node parent, CObj& obj, std::vector<CObj*>& path);
    // The schema row of the element: the kind's row of its key, or a user-defined one.
    std::unique_ptr<CObjPropertyInfo> ReadSchemaRow(CDataXml::xml_node element,
                                                    const std::vector<std::unique_ptr<CObjPropertyInfo>>& builtIn);
};
