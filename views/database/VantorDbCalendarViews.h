#pragma once
// The calendar pages: the planned weeks with their days (the days page) and the weeks of the daily
// changes with their days (the changes page, made with the dialog but never listed). A new day always
// belongs to a week, and a planned week to a term, within which the file keeps it. "Dates" asks for a
// range and makes its days, named by their dates, in weeks from Sunday to Saturday.

#include "views/database/VantorDbKindPages.h"

class COleDateTime;

class CVantorDbCalendarView : public CVantorDbKindView {
public:
    // Each places its object after the item, which then becomes the object's own item where shown.
    virtual CObj* AddWeek(const CString& name, HTREEITEM& item) = 0;
    virtual CObj* AddDay(const CString& name, CObj& week, HTREEITEM& item) = 0;
    // A week, and a new one from every Sunday on, after the selected item, with a day per date; the
    // first week selected. Null, with nothing made, when the end comes before the start.
    CObj* AddDates(const COleDateTime& from, const COleDateTime& to);

    CObj* AddObjects(UINT command) override;

protected:
    static constexpr UINT kCommandWeek = 3671;
    static constexpr UINT kCommandDates = 3866;

    using CVantorDbKindView::CVantorDbKindView;

    // The tree laid out again after new objects, the first of them selected at its item.
    virtual void ShowNewObject(CObj* first, HTREEITEM item);
};

class CVantorDbDaysView : public CVantorDbCalendarView {
public:
    CVantorDbDaysView();

    // The selected week, or the selected day's; else the first week, or with create a new one.
    CObj* FindWeek(bool create);

    CObj* AddWeek(const CString& name, HTREEITEM& item) override;
    CObj* AddDay(const CString& name, CObj& week, HTREEITEM& item) override;
    CObj* AddObjects(UINT command) override;

private:
    static std::vector<AddItem> Menu();
    CObj* SelectedObject();
    // The term that a new week goes into: the selected item's, else the first that is not the dates',
    // else a new one.
    CObj* FindTerm();
};

// Changes weeks and days never enter a tree by themselves: the page fills its tree from the two
// collections as it opens and after each addition.
class CVantorDbChangesView : public CVantorDbCalendarView {
public:
    CVantorDbChangesView();

    void OnInitialUpdate() override;
    CObj* AddWeek(const CString& name, HTREEITEM& item) override;
    CObj* AddDay(const CString& name, CObj& week, HTREEITEM& item) override;

protected:
    void ShowNewObject(CObj* first, HTREEITEM item) override;

private:
    // The weeks at the top of the changes days' own tree, each with its days.
    void FillWeeksTree();
};
