#pragma once
// The kind pages of the database dialog: each shows one collection of the working institution in its
// objects tree, with the Colors button where its objects have colours, and an Add menu whose commands
// make one or several objects of the kind, each named with the kind's name phrase, with an identifier
// that no object holds, after the selected item, the first of them selected. A new object takes its
// parent from the selection: a day its week, a period its periods list, a group or subject the parent
// of the selected one. The days and periods pages offer only their kinds' own Add commands here; the
// activities page lists its activities without an Add menu. The students and teachers pages are
// VantorDbPersonsViews.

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
    CObj* AddObjects(UINT command);
    int GetKind() const { return m_description.kind; }

protected:
    // The kind's name command, and its plural's for the count.
    static std::vector<AddItem> KindMenu(int kind, int count);

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    const AddItem* FindAddItem(UINT command) const;
    // The parent of a new object by the selected item; null for none.
    CObj* ParentForNew(HTREEITEM selected) const;

    Description m_description;
};

class CVantorDbDaysView : public CVantorDbKindView {
public:
    CVantorDbDaysView();
};

class CVantorDbLessonsView : public CVantorDbKindView {
public:
    CVantorDbLessonsView();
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

class CVantorDbActivitiesView : public CVantorDbKindView {
public:
    CVantorDbActivitiesView();
};

class CVantorDbChangesView : public CVantorDbKindView {
public:
    CVantorDbChangesView();
};
