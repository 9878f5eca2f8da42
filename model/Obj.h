#pragma once
// The base of every object of the institution model, and of every collection: kind, identifier,
// names, departments, colour, the reference to itself, its place in a collection, its activities, its
// parents and children with their cached closures, the tree nodes that show it, its per-term
// quantities and its extra property values. The rest of the program reads and writes any object
// generically by property id through the virtual operations; the kinds refine them.
//
// Objects are changed on the document's threads under the document's locks. Engine and pane threads
// read them at the same time as each other, never during a change; the only state that reading
// changes is the cached closures and the large mark, which are built apart and published whole.

#include "foundation/data/DataArrMap.h"
#include "foundation/data/DataObj.h"
#include "foundation/data/DataObjStrs.h"
#include "foundation/data/DataObjs.h"
#include "foundation/data/DataObjsMap.h"
#include "foundation/data/DataTreeNode.h"
#include "foundation/xml/DataXml.h"
#include "model/ObjProperties.h"
#include "model/quantities/ObjQuantity.h"
#include "platform/mfc/values/CollectionHelpers.h"
#include "platform/mfc/values/String.h"
#include "platform/ui/Notifications.h"

#include <array>
#include <atomic>
#include <memory>

class CDataTree;
class CDataXmlAttributeFinder;
class CObjInstitution;
class CObjPropertyInfo;
class CObjs;
class CSchedObject;
class CSchedObjectStats;
class CUtilThreadSafeCriticalSection;

class CObj {
public:
    // m_largeState.
    enum : signed char { kLargeNo = 0, kLargeYes = 1, kLargeUnknown = 2 };
    // Colours that stand for no colour of the object's own.
    enum : int { kNoColor = 0xFFFFFF };

    explicit CObj(int kind);
    // Unregisters nothing: leaving the collection, the name index and the trees is the caller's part.
    virtual ~CObj() = default;
    CObj(const CObj&) = delete;
    CObj& operator=(const CObj&) = delete;

    // A new object of the kind's class, outside any collection; a kind that takes a parent gets none.
    // Null for a kind without a class of its own here (collections, the institution, vocabularies).
    static std::unique_ptr<CObj> CreateObj(int kind);
    // Deletes the object when its kind is one that collections own; otherwise leaves it and returns it.
    static CObj* DeleteObj(CObj* obj);

    // Whether the object lies outside the department (the institution's current one for an empty
    // text), or outside the institution's department filter. An object without departments, or
    // without an institution, never does.
    virtual bool IsOutsideDepartment(const CString& department);
    virtual bool CheckOutsideDepartment(const CString& department);
    virtual const CString& GetShortNameRef();
    virtual CString GetName();
    virtual bool HasContent();
    // More than 2500 activities, its own and its descendants'; the count stops at the descendant whose
    // schedule cells bring the sum above 150000. Computed once, then on request only.
    virtual bool IsLarge(bool recompute);
    virtual bool AcceptsReference(const CDataObj& ref);
    // False for generated objects, which collections neither store nor count as changes.
    virtual bool IsPersistent();
    virtual bool IsPerson();
    // False for the colours 0, -1 and 0xFFFFFF.
    virtual bool HasColor();
    virtual CString GetEmail();
    virtual CString GetPhone();
    virtual CString GetTelegramChannel();

    // Properties. The member that holds a property's value, null when the object has none.
    virtual void* GetMemberPtr(int propId);
    // Extra properties, ids 298 and above: a copy of the value, or a property without one.
    virtual void GetProperty(CObjProperty& out, int propId);
    virtual void SetProperty(const CObjProperty& value);
    // The value, borrowing the member that holds it; computed ones owned.
    virtual CObjProperty& GetPropertyValue(CObjProperty& out, int propId);
    virtual void GetPropertyText(CString& out, int propId);
    // Compares first, records the old value for undo, stores the value with the bookkeeping of its id
    // (name and identifier indexes, deletion, parents and children), then OnPropertyChanged. Setting
    // an equal value, one that cannot be set or one without a member does nothing at all.
    virtual void SetPropertyValue(CObjProperty value);
    // Cascades a deletion to the children, counts the change, keeps list values sorted, tells the
    // parents and marks the collection changed.
    virtual void OnPropertyChanged(int propId);
    virtual void OnDescendantChanged(CObj* changed, bool direct, int propId);
    // Empties the references to deleted objects in the schema's reference properties; true when any
    // was emptied.
    virtual bool PurgeDeletedReferences();

    // Parents and children. SetParents is the one way links are made or broken, on both sides; a link
    // to the object itself or to one of its descendants would close a cycle, and is refused and logged.
    // notify asks for the object's tree nodes to follow the move.
    virtual void SetParent(const CDataObj& parent, bool notify);
    virtual void SetParents(const CDataObjs& parents, bool notify);
    virtual void AddParent(const CDataObj& parent);
    virtual void AddParents(const CDataObjs& parents);
    virtual CDataObj GetParent();  // the first parent, or the empty reference
    virtual CDataObjs* GetParents();
    virtual CDataObjs* GetChildren();
    // Marks every child deleted, walking a copy of the list, which the children's own changes cannot
    // reach.
    void DeleteChildren();
    // The ancestors without parents, in the order they are met.
    virtual void GetRootParents(CDataObjs& out);
    // The members of a kind (-1: every kind) that a group counts; none in the base.
    virtual void GetMembers(CDataObjs& out, int kind);
    virtual bool BelongsTo(const CDataObj& ref);
    virtual void GetMemberGroups(CDataObjs& out);
    // Drops the descendants cache of the object and of all its ancestors, counting a change on each.
    virtual void InvalidateDescendants();
    virtual bool IsIn(const CDataObjs& list);
    // The list holds the object, an ancestor, a group it belongs to or a descendant.
    virtual bool IsRelatedTo(const CDataObjs& list);
    virtual bool IsDeleted();
    virtual bool IsComputedProperty(int propId);

    // Tree presence. Every kind enters the own trees of the collections that show it, and the groups,
    // students, subjects and teachers the further trees that the students and teachers collections
    // keep (each the n-th tree of that collection after its own); none without a collection. A node
    // goes under every node of each parent in a tree, or at the top for an object without parents;
    // after (a node, TVI_FIRST, TVI_LAST or null for the end) is where, unless sorted keeps the
    // objects' order. The trees that mirror a tree get nodes under the nodes of the object's roots.
    virtual void InsertInTrees(HTREEITEM after, bool select, bool sorted);
    virtual void InsertInTree(CDataTree* tree, HTREEITEM after, bool select, bool sorted);
    // Deletes every node of the object, and refreshes each parent node left behind.
    virtual void RemoveFromTrees(bool notify);
    virtual void RemoveFromTree(CDataTree* tree);
    // Each node and each node that refers to the object is refreshed by its tree's owner and repainted.
    virtual void RefreshTreeNodes();
    // The object's first node in the tree, or null.
    virtual CDataTreeNode* FindTreeNode(CDataTree* tree);
    // Moves the object one shown place up or down among its siblings: in every tree, or only the node
    // of each tree that stands where like stands; marks the collection changed.
    virtual void UpdateTreeNodes(bool up, CDataTreeNode* like);
    // In the collection's own tree (and without a collection), the custom order follows: the object
    // swaps order numbers with the sibling it passes. Activities and sets keep their numbers.
    virtual void MoveTreeNode(bool up, CDataTree* tree, CDataTreeNode* node);
    void CollectTreeNodes(CDataTree* tree, CDataArrMap<CDataTreeNode*>& out) const;
    bool HasVisibleNode() const;
    // From the object's first node: the nearest following (preceding) sibling whose object is not
    // deleted, and the first sibling, deleted or not; the empty reference without one.
    CDataObj GetNextSibling() const;
    CDataObj GetPrevSibling() const;
    CDataObj GetFirstSibling() const;

    // XML: one attribute per schema row of the kind that has an attribute name, in schema order, and
    // the deleted mark only on a deleted object. Reading sets each value present as any change is set;
    // while the institution drops deleted objects, a deleted one is read no further than its mark.
    virtual void ReadXml(CDataXml::xml_node element);
    // Names the element after the items of the kind's collection first.
    virtual void WriteXml(CDataXml::xml_node element);
    void ReadXmlProperty(CDataXml::xml_node element, CObjPropertyInfo* row);
    void ReadXmlProperty(const CDataXmlAttributeFinder& attributes, CObjPropertyInfo* row);
    // An empty storage text writes no attribute.
    virtual void WriteXmlProperty(CDataXml::xml_node element, CObjPropertyInfo* row);

    // Ordering: negative, 0 or positive as this object sorts before, with or after the other.
    // By the value of a property, shown as another (246: the values themselves); orderLast breaks ties
    // by order numbers.
    virtual int CompareOrder(CObj* other, int propId, bool ascending, int textPropId, bool orderLast);
    // The default order of a kind: order numbers where the collection keeps its own order, then the
    // kind's own rule, the short names when the collection sorts by them, the names in natural order
    // ("Room 9" before "Room 10") and the order numbers.
    virtual int CompareTo(CObj* other);
    virtual int CompareSpecial(CObj* other);

    // Planned and scheduled quantities. The activities keep their planned quantities per term in every
    // object they name: map 1 every activity, map 0 a set of a counting type once for all its activities.
    // A selection is a list of terms and a list of calendar items (weeks and days); a sum mode or map
    // of -1 takes the object's own. Texts, percentages and the other outputs are optional.
    //
    // The entry of the term (the empty reference: activities without a term) in map 0 or 1; zero when
    // there is none, and for another map.
    virtual void GetObjQuantity(CObjQuantity& out, int map, const CDataObj& term);
    // Adds to, or takes from, the term's entry, which is made when missing.
    void AddObjQuantity(int map, const CDataObj& term, int minutes, int count);
    void SubtractObjQuantity(int map, const CDataObj& term, int minutes, int count);
    // Activities, and the objects of a collection that sums overlapping cells, count cells: map 1 and
    // the cell figures of the statistics instead of map 0 and the unit figure.
    bool CountsByCells();
    // The unit of quantity texts; 0 without a collection.
    virtual int GetQuantityUnit();
    // The collection's sum mode (0 per week, 1 per day, 2 per term), per week on a changes day instead
    // of per term; -1 without a collection.
    int GetQuantitySumMode(const CDataObjs& days);
    // The maximum as entered: minutes for a time with a colon, else a count.
    CObjQuantity ParsePlannedQuantity();
    // The maximum over the selection; zero without a collection or maximum.
    virtual void GetMaxQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                                int sumMode);
    // The planned quantity over the selection; the percentage is of the maximum, -1 without one.
    virtual void GetPlannedQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days, CString* text,
                                    int map, int* percent, int sumMode);
    // The maximum less the planned quantity, in minutes or as a count as the maximum is; the percentage
    // is the planned share of the maximum, -1 without one.
    virtual void GetUnassignedQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days,
                                       CString* text, int* percent, int sumMode);
    // What is scheduled, and the reference it is measured against (the maximum or the planned quantity).
    // The percentage measures the cells scheduled: -3 over, -6 nothing scheduled against nothing, -7
    // something scheduled of what is not for scheduling. Zero, and nothing else written, when the
    // schedules give no statistics.
    virtual void GetScheduledQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days,
                                      CDataObjStr* text, CObjQuantity* reference, int* percent,
                                      CSchedObjectStats* stats, int sumMode);
    // The reference less what is scheduled.
    virtual void GetUnscheduledQuantity(CObjQuantity& out, const CDataObjs& terms, const CDataObjs& days,
                                        CString* text, CObjQuantity* resultCopy, CObjQuantity* reference,
                                        int* percent, CSchedObjectStats* stats, int sumMode);
    // Adds the statistics of the selection's days, weeks or terms as the sum mode picks them; false
    // without schedule data or sum mode.
    bool CollectQuantityStats(const CDataObjs& terms, const CDataObjs& days, CSchedObjectStats& stats, int sumMode);
    // Cells through the object's schedule data, 0 without it: those shared with each object of the list
    // (summed) or with the referenced object, its own, and those at the referenced object.
    virtual int CountCellsOf(const CDataObjs& list);
    virtual int CountCellsWith(const CDataObj& ref);
    virtual int CountCells();
    virtual int CountCellsIn(const CDataObj& ref);

    // The collection of the kind (-1: the object's own) in the institution of the calling thread's
    // document; null without one.
    CObjs* GetObjs(int kind) const;
    // The institution's key of the collection that stores the object: its kind, unless it is kept apart.
    virtual int GetCollectionKey() const;
    // Whether overlapping cells of the object count as conflicts: never for a large object.
    bool IsActive();
    // The ancestors and the descendants, breadth first and each once, rebuilt when they are stale or
    // when asked. A new list is built apart and published whole; a list once valid is never changed
    // in place, so that other threads read it without a lock.
    CDataObjs* GetCachedLinks(bool rebuild);
    CDataObjs* GetCachedDescendants(bool rebuild);
    // Whether the object is above the referenced one; false for the empty reference. Safe on links
    // that are damaged into a cycle.
    bool IsAncestorOf(const CDataObj& ref);
    bool IsAncestorOfAny(const CDataObjs& list);
    bool BelongsToAny(const CDataObjs& list);
    // Property 26 becomes the next distinct colour, light or dark.
    void SetColorFromIndex(bool variant, int index);
    // Undo of an object the user makes. An open step of the journal takes it as one it adds, after the
    // previous object in the tree (either may be null); false without an open step.
    bool MarkAddedInOpenStep(CObj* previous, CDataTree* tree);
    // The object appears as a change from deleted to present, which an open step records.
    void AppearInUndoStep();

    CString m_strId;
    CString m_strName;
    CString m_strShortName;
    CString m_strNote;
    CDataObjStrs m_departments;
    int m_color = kNoColor;
    int m_kind = -1;
    CDataObj m_selfRef;  // points at this object, quantity and flags 0
    CObjs* m_pObjs = nullptr;  // the owning collection, null while in none
    POSITION m_posInObjs = nullptr;
    CSchedObject* m_pSchedObject = nullptr;  // the schedule's data of the object, owned there
    int m_order = 0;  // 0: not numbered yet
    bool m_deleted = false;
    int m_changeCount = 0;
    bool m_undoAdded = false;
    CObj* m_pUndoAfterObj = nullptr;
    CDataTree* m_pUndoTree = nullptr;
    CString m_strMaxPlannedQty;
    CDataObjs m_activities;
    CDataObjs m_activitiesTagged;
    int m_checkConflicts = 1;
    std::atomic<signed char> m_largeState = kLargeUnknown;
    // Keyed by term; the entry of the empty reference holds the totals of activities without a term.
    std::array<CDataObjsMap<CObjQuantity>, 2> m_termQuantities;
    bool m_treeExpanded = false;
    CDataArrMap<CDataTreeNode*> m_treeNodes;
    CDataArrMap<CDataTreeNode*> m_referringNodes;
    CObjProperties m_extraProps;
    CDataObjs m_parents;
    CDataObjs m_children;  // kept in step with the children's parents
    CDataObjs m_ancestors;
    CDataObjs m_descendants;
    std::atomic<bool> m_ancestorsValid = false;
    std::atomic<bool> m_descendantsValid = false;

private:
    // The institution of the collection, or null.
    CObjInstitution* GetInstitution() const;
    // Map 0 or 1 of the per-term quantities; null for another index.
    CDataObjsMap<CObjQuantity>* GetTermQuantities(int map);
    void ChangeObjQuantity(int map, const CDataObj& term, const CObjQuantity& change);
    // Sums the quantity of each selected term as often as the sum mode counts it.
    template <class PerTerm>
    CObjQuantity SumOverTerms(const CDataObjs& terms, const CDataObjs& days, int sumMode, PerTerm perTerm);
    // Property 41: each child that leaves or joins changes its own parents, so both sides agree.
    void SetChildren(const CDataObjs& children);
    // The parents less each link that would close a cycle, logged.
    CDataObjs WithoutCycles(const CDataObjs& parents);
    // Deleting: each live child without another parent is deleted, the others lose this parent.
    void DeleteOrphanedChildren();
    // The descendants' ancestors change with the object's parents.
    void DropAncestorsBelow();
    // The cache of one direction, rebuilt apart and published under that direction's lock.
    CDataObjs* GetCachedClosure(bool rebuild, CDataObjs& cache, std::atomic<bool>& valid,
                                CUtilThreadSafeCriticalSection& lock, CDataObjs* (CObj::*next)());
};

// The kind of the reference's object, -1 for none: what CDataObj::GetKind answers for the program's
// objects, read directly, as filing and reading cells ask it millions of times.
inline int KindOf(const CDataObj& ref)
{
    return ref.m_pObj != nullptr ? ref.m_pObj->m_kind : -1;
}

// Readies KindOf of a reference asked a few steps later, the object being far from the asking core.
inline void PrefetchKindOf(const CDataObj& ref)
{
    if (ref.m_pObj != nullptr)
        __builtin_prefetch(&ref.m_pObj->m_kind);
}

