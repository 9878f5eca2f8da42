/*
 * Tree code receives CObj pointers that are really TreeObject addresses, and TreeObjModel turns
 * them back whenever the tree asks for a property. TreeCollection owns one model, adds a row to it
 * for each object and answers its callbacks from switches that the test sets. TreeControl joins a
 * model's control list and logs the calls that reach it. The tree finds its answers through the
 * installed object model, so a TreeObjModel should live for as long as a test works with rows.
 */
#pragma once
// What the tree model tests stand on: objects with the few properties a tree reads, the object model
// that answers for them, a collection that owns and fills a model as the collections do, and a control
// that writes down what its model tells it.

#include "foundation/data/DataTree.h"
#include "foundation/data/DataTreeControl.h"
#include "foundation/data/DataTreeObjModel.h"
#include "foundation/data/DataTreeOwner.h"
#include "foundation/data/ObjPropertyIds.h"
#include "foundation/text/UtilString.h"

#include <string>
#include <vector>

namespace test {

// Rows keep the address of the object itself, so it must stay where it is while a model shows it.
// Adding elements to the vector behind a TreeCollection after filling could move the objects and
// leave the rows pointing at old storage.
struct TreeObject {
    TreeObject(const wchar_t* objectName, int orderNumber, int objectKind = 0)
        : kind(objectKind), order(orderNumber), name(objectName)
    {
    }

    int kind = 0;
    int order = 0;
    CString name;
    CString shortName;
    CString note;  // the collection gives it as the owner's text
    bool sortable = true;
    bool sortsChildren = true;
    bool comparesOwnerColumns = false;
    int orderingMode = 1;
    // Set by the constructor of TreeCollection; when two collections share the objects, the one
    // built last is recorded here.
    CDataTree* collectionModel = nullptr;
    bool expanded = false;
    // TreeObjModel hands out this map and the next by reference, so the tree code edits them in
    // place.
    CDataArrMap<CDataTreeNode*> rows;
    CDataArrMap<CDataTreeNode*> referringRows;
};

// The result only carries an address: no CObj stands there, so it must go back through Of before
// anything is read from it.
inline CObj* AsObj(TreeObject& object)
{
    return reinterpret_cast<CObj*>(&object);
}

// Valid only for what AsObj returned. It drops const so that the model's const methods can change
// the expanded flag and give out writable row maps.
inline TreeObject& Of(const CObj& object)
{
    return *reinterpret_cast<TreeObject*>(const_cast<CObj*>(&object));
}

inline std::wstring TextOf(const CDataTreeNode* node)
{
    return static_cast<const wchar_t*>(node->GetItem().GetText());
}

// Names compare through CompareTo; the object's own order by a property compares short names for the
// name and order numbers for anything else, so that a test sees which of the two a sort used.
class TreeObjModel : public CDataTreeObjModel {
public:
    // The destructor clears the registration and does not restore an earlier one, so the lives of
    // two such models should not overlap.
    TreeObjModel() { SetDataTreeObjModel(this); }
    ~TreeObjModel() override { SetDataTreeObjModel(nullptr); }
    TreeObjModel(const TreeObjModel&) = delete;
    TreeObjModel& operator=(const TreeObjModel&) = delete;

    int GetKind(const CObj& obj) const override { return Of(obj).kind; }
    int GetOrderNumber(const CObj& obj) const override { return Of(obj).order; }
    int GetOrderingMode(const CObj& obj) const override { return Of(obj).orderingMode; }
    CDataTree* GetCollectionModel(const CObj& obj) const override { return Of(obj).collectionModel; }
    CDataArrMap<CDataTreeNode*>& GetTreeNodes(CObj& obj) const override { return Of(obj).rows; }
    CDataArrMap<CDataTreeNode*>& GetReferringNodes(CObj& obj) const override { return Of(obj).referringRows; }
    bool IsTreeExpanded(const CObj& obj) const override { return Of(obj).expanded; }
    void SetTreeExpanded(CObj& obj, bool expanded) const override { Of(obj).expanded = expanded; }
    bool IsSortable(CObj& obj) const override { return Of(obj).sortable; }
    bool CanSortChildren(CObj& obj, CDataTree&, int, bool*) const override { return Of(obj).sortsChildren; }
    bool ComparesProperty(CObj& obj, int) const override { return Of(obj).comparesOwnerColumns; }
    int CompareOrder(CObj& obj, CObj& other, int propertyId, bool, int) const override
    {
        if (propertyId == kPropName)
            return CompareNaturalText(Of(obj).shortName, Of(other).shortName);
        // Order numbers 3 and 5 give -2, which puts the object with the smaller number first.
        return Of(obj).order - Of(other).order;
    }
    int CompareTo(CObj& obj, CObj& other) const override { return CompareNaturalText(Of(obj).name, Of(other).name); }
};

// A collection that keeps its objects in order and fills models with them: a name column, a short-name
// column when asked, and a note column whose texts it gives itself.
class TreeCollection : public CDataTreeOwner {
public:
    // The values are column positions and must follow the order of the AddColumn calls in
    // InitColumns. Position 2 exists only when withShortNames is set.
    enum Column { kName, kNote, kShortName };

    explicit TreeCollection(std::vector<TreeObject>& objects) : m_objects(objects)
    {
        for (TreeObject& object : m_objects)
            object.collectionModel = &m_model;
    }

    CDataTree& Model() { return m_model; }

    // Without a parent the model is emptied and its columns are built anew. With a parent the
    // existing rows and columns stay, and one row per object is added below it. The model may be
    // another one than the collection's own.
    void FillModel(CDataTree& model, CDataTree::Node* parent = nullptr)
    {
        if (parent == nullptr) {
            model.ClearAll(true);
            InitColumns(&model);
        }
        // The row has to be inserted first, because UpdateItem gets the object back from the row's
        // item.
        for (TreeObject& object : m_objects)
            UpdateItem(&model, model.InsertObjectItem(AsObj(object), parent, TVI_LAST, false));
    }

    void InitColumns(CDataTree* model) override
    {
        model->RemoveAllColumns();
        model->AddColumn(kPropName, L"Name");
        // UpdateItem writes no text for this column; GetCellText supplies it when asked.
        model->AddColumn(1, L"Note", 0, -1, -1, 0, CDataColor(), false, true);
        // withShortNames must keep its value between building the columns and updating rows, since
        // UpdateItem writes to position 2 on the strength of the same flag.
        if (withShortNames)
            model->AddColumn(kPropShortName, L"Short name");
    }
    void UpdateItem(CDataTree*, CDataTreeNode* node) override
    {
        const TreeObject& object = Of(*node->GetItem().GetObject());
        node->GetItem().SetCellText(kName, object.name);
        if (withShortNames)
            node->GetItem().SetCellText(kShortName, object.shortName);
    }
    void FillTree(CDataTree* model) override
    {
        // Lets a test see how often the model asked its owner for contents, apart from direct
        // calls of FillModel.
        ++fills;
        FillModel(*model);
    }
    void OnItemHidden(CDataTree*, CDataTreeNode* node, bool hidden) override
    {
        log.push_back((hidden ? L"hidden " : L"shown ") + TextOf(node));
    }
    bool OnBeforeSort(CDataTree*, int column, CDataTreeCompare, bool* ascending, bool, const RECT*) override
    {
        // Logged before the switches are looked at, so a refused sort leaves an entry too.
        log.push_back(L"before sort " + std::to_wstring(column));
        // The opposite direction goes back through the pointer: a request to sort up returns to
        // the caller as down.
        if (flipDirection)
            *ascending = !*ascending;
        return !refuseSort;
    }
    void OnAfterSort(CDataTree*, int column, CDataTreeCompare, bool ascending, bool, const RECT*) override
    {
        // The direction logged is the one passed in here, so a flip made before the sort can be
        // seen in the entry.
        log.push_back(L"after sort " + std::to_wstring(column) + (ascending ? L" up" : L" down"));
    }
    CString GetCellText(CCtrlTree*, CDataTree*, CDataTreeNode* node, int column, bool) override
    {
        return column == kNote ? Of(*node->GetItem().GetObject()).note : CString();
    }

    bool withShortNames = false;
    bool refuseSort = false;
    bool flipDirection = false;
    int fills = 0;
    std::vector<std::wstring> log;

private:
    std::vector<TreeObject>& m_objects;
    // Declared last, so it is destroyed first, while the log and the switches still exist for
    // callbacks to the owner.
    CDataTree m_model{this, 0};
};

// Writes down every call, and detaches when its model goes.
class TreeControl : public CDataTreeControl {
public:
    // The model's control list keeps this object's address, which is why the control cannot be
    // copied and has to take itself off the list before it goes.
    explicit TreeControl(CDataTree& model, bool visible = true) : m_model(&model), m_visible(visible)
    {
        model.GetControls().Add(this);
    }
    ~TreeControl() { Detach(); }
    TreeControl(const TreeControl&) = delete;
    TreeControl& operator=(const TreeControl&) = delete;

    void OnTreeItemInserted(CDataTreeNode* node, bool select) override { Note(L"inserted", node, select); }
    void OnTreeItemRemoved(CDataTreeNode* node, bool hiding) override { Note(L"removed", node, hiding); }
    void OnTreeItemHidden(CDataTreeNode* node) override { Note(L"hidden", node, false); }
    void OnTreeChanged(bool forgetPositions, bool refreshChoices) override
    {
        std::wstring entry = L"changed";
        entry += forgetPositions ? L" forget" : L"";
        entry += refreshChoices ? L" choices" : L"";
        log.push_back(entry);
    }
    void OnTreeDeleted(CDataTree* model) override
    {
        log.push_back(L"deleted");
        // The entry is logged for whichever model is passed, but only the control's own model
        // leads to detaching. Doing it here keeps the destructor from reaching for a model that is
        // gone.
        if (model == m_model)
            Detach();
    }
    void UpdateHeaderExpandState() override { log.push_back(L"header"); }
    void ReattachDataTree(CDataTree*) override { log.push_back(L"reattached"); }
    bool IsControlVisible() const override { return m_visible; }

    std::vector<std::wstring> log;

private:
    void Note(const wchar_t* what, CDataTreeNode* node, bool flag)
    {
        // A set flag adds a plus sign: removing row "a" with hiding set gives "removed a +",
        // otherwise "removed a".
        log.push_back(std::wstring(what) + L" " + TextOf(node) + (flag ? L" +" : L""));
    }
    // Runs from both OnTreeDeleted and the destructor; clearing the pointer makes the second run
    // do nothing.
    void Detach()
    {
        if (m_model != nullptr)
            m_model->GetControls().Remove(this);
        m_model = nullptr;
    }

    CDataTree* m_model = nullptr;
    bool m_visible = true;
};

// The names of the rows below the parent, in pre-order.
inline std::vector<std::wstring> NamesBelow(const CDataTreeNode* parent)
{
    std::vector<std::wstring> names;
    // Passing the parent to GetNextNode keeps the walk below it. A parent without children gives
    // an empty list.
    for (const CDataTreeNode* node = parent->GetFirstChild(); node != nullptr;
         node = node->GetNextNode(parent, true, false))
        names.push_back(TextOf(node));
    return names;
}

}  // namespace test
