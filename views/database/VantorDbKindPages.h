#pragma once
// The kind pages of the database dialog: each shows one collection of the working institution in its
// objects tree, with the Colors button where its objects have colours, and an Add menu whose commands
// make one or several objects of the kind, each named with the kind's name phrase, with an identifier
// that no object holds, after the selected item, the first of them selected. A new object takes its
// parent from the selection: a group or subject the parent of the selected one. The calendar, periods,
// students, teachers and activities pages have files of their own.

#include "views/database/VantorDbView.h"

#include <vector>

class CVantorDbKindView : public CVantorDbView {
public:
    // An item of the Add menu: a command of one object (count 1), of several, or a separator (id 0).
    struct AddItem {
        UINT command;
        int count;
    };
    struct Description {
        int kind;
        bool colors;
        std::vector<AddItem> menu;
        // The kind of the selected item whose object becomes the new object's parent; -1 for none, and
        // the kind itself for the parent of the selected object.
        int parentKind;
    };

    explicit CVantorDbKindView(Description description);

    void OnInitialUpdate() override;
    void OnAdd() override;

    // The objects of a menu command, after the selected item, the first selected; null for none made.
    virtual CObj* AddObjects(UINT command);
    int GetKind() const { return m_description.kind; }

protected:
    // The kind's name command, and its plural's for the count.
    static std::vector<AddItem> KindMenu(int kind, int count);
    // The objects tree laid out again with the item, when there is one, selected and shown.
    void ShowNewItem(HTREEITEM item);
    // A new object with a new identifier into its collection and the trees after the item, which
    // becomes the object's item in the tree shown when it is there.
    void PlaceNew(CObjs& objs, CObj* obj, HTREEITEM& item);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const AddItem* FindAddItem(UINT command) const;
    // The parent of a new object by the selected item; null for none.
    CObj* ParentForNew(HTREEITEM selected) const;

    Description m_description;
};

class CVantorDbSubjectsView : public CVantorDbKindView {
public:
    CVantorDbSubjectsView();
};

class CVantorDbGroupsView : public CVantorDbKindView {
public:
    CVantorDbGroupsView();
};

class CVantorDbRoomsView : public CVantorDbKindView {
public:
    CVantorDbRoomsView();

    // Only the properties tree's own updates, not those of the lists of its drop-down editors.
    void OnPropertiesUpdated(NMHDR* notification, LRESULT* result) override;
};

class CVantorDbEquipmentView : public CVantorDbKindView {
public:
    CVantorDbEquipmentView();
};
