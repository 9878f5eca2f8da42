#pragma once
// What a view tab, a pane, a report or an export shows of the timetable: its objects, the filter of
// the part shown, a title, per-object rows and the settings that the view, the panes and the exports
// keep with it, with the navigation history of a grid. Browses are shared by a reference count and
// copied whole (history, scroll position and count aside); the count is a plain integer, as a browse
// lives on the thread of the window that shows it and workers get copies.
//
// Its text, as a UI text's owner, is its title.

#include "foundation/data/DataObjs.h"
#include "foundation/data/DataStringID.h"
#include "model/SchedFilter.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowseExportData.h"
#include "schedule/cells/SchedLessonArrayHold.h"

#include <array>
#include <memory>
#include <vector>

class CGridCellRanges;
class CSchedBrowse;
class CSchedLessonArray;
class CSchedScheduleSet;

// The side of a grid that a browse sees: the grid's pointer to the browse it shows.
class CSchedBrowseOwner {
public:
    CSchedBrowse* m_pCurrentBrowse = nullptr;

protected:
    ~CSchedBrowseOwner() = default;
};

// The rows of one shown object. The lesson times are held: a view or an export may read them long
// after the document has built its sets again.
struct CSchedBrowseDay {
    CSchedLessonArrayHold m_lessons;  // the lesson times that apply to the object
    int m_firstRow = 0;
    int m_rowCount = 0;
};

class CSchedBrowse : public CDataStringOwner {
public:
    // Entries a history keeps.
    static constexpr int kMaxHistory = 20;

    CSchedBrowse() = default;
    explicit CSchedBrowse(int viewKind) : m_viewKind(viewKind) {}
    // The objects, with the filter showing each of the main set.
    CSchedBrowse(int objectKind, const CDataObjs& objects, const CDataObjs& mainSet);
    CSchedBrowse(const CDataObjs& objects, const CString& title);
    CSchedBrowse(int objectKind, const CDataObjs& objects, const CSchedFilter& filter);
    CSchedBrowse(const CSchedBrowse& other);
    // Export data is copied, or goes when the other has none.
    CSchedBrowse& operator=(const CSchedBrowse& other);
    virtual ~CSchedBrowse() = default;

    void AddRef() { ++m_refCount; }
    // The last release lets the owner grid forget the browse, then deletes it.
    void Release();
    int GetRefCount() const { return m_refCount; }

    // Same kinds, compared selections and layout flag, objects, filter and subtitle; unless owners are
    // ignored, the same owner or one of them without.
    bool IsSame(const CSchedBrowse& other, bool ignoreOwner) const;
    bool operator==(const CSchedBrowse& other) const { return IsSame(other, false); }

    // The fixed title, else the objects described (names for the property, a count past maxObjects),
    // with " - " and the subtitle.
    CString GetTitle(int propId, int maxObjects) const;
    CString GetText() const override;
    // A set alone as "Set" and its name, an activity alone as "Activity" and its short name, a list of
    // more than maxObjects as the counted kind, else the names; kind -1 takes the first object's.
    static CString DescribeObjects(int kind, const CDataObjs& objects, int propId, int maxObjects);

    CSchedFilter GetFilter() const { return m_filter; }
    // The lesson times of the object's rows, the first row into firstRow; null when it has none. They
    // live while the browse holds them.
    const CSchedLessonArray* FindBrowseDay(const CDataObj& obj, int& firstRow) const;
    // 0 without rows.
    int GetLastRow() const;
    // -1 for a row of no object.
    int FindDayOfRow(int row) const;
    void ResetBrowseDays();

    // Adds a copy of this browse to its history after the current entry and makes it current, unless
    // the current or the next entry is the same already (which then becomes current).
    void PushHistory();
    // Null without history.
    const CSchedBrowse* GetHistoryEntry(int index) const;
    int GetHistoryCount() const { return m_history ? static_cast<int>(m_history->size()) : 0; }
    int GetHistoryPosition() const { return m_historyPos; }
    // Back and Forward move the current entry; a position past the entries is ignored.
    void SetHistoryPosition(int position)
    {
        if (position >= 0 && position < GetHistoryCount())
            m_historyPos = position;
    }
    // The grid's selection as the current history entry leaves it, kept as the journal keeps ranges;
    // nothing without a current entry. Neither copied nor compared.
    void SaveSelection(std::shared_ptr<const CGridCellRanges> selection);
    const std::shared_ptr<const CGridCellRanges>& GetSavedSelection() const { return m_savedSelection; }

    // Made first with create.
    CSchedBrowseExportData* GetExportData(bool create);

    CString m_title;
    int m_selection = -1;
    int m_viewKind = -1;    // the kind the browse was made for
    int m_objectKind = -1;  // the kind of the objects, for the title
    // Selections kept for the view; the first two are compared, the last two are the grid layouts of a
    // browse of one object and of several (-1: the options' layout).
    std::array<int, 5> m_selections{-1, -1, -1, -1, -1};
    CDataObjs m_objects;
    CSchedFilter m_filter;  // its main set holds one entry per shown object
    CString m_subtitle;
    // With the options' group display, the browse shows its lessons on the group grid, one row a day.
    BYTE m_groupFlag = 0;
    std::array<CDataObjs, 3> m_firstLists;
    std::array<CDataObjs, 3> m_secondLists;
    BYTE m_optionsFlag = 0;
    int m_optionsSetting = 2;
    // Printed or exported: the view takes the layout of printed grids.
    BYTE m_printed = 0;
    std::unique_ptr<CSchedBrowseExportData> m_exportData;
    std::array<int, 2> m_rowValues{0, 0};
    std::vector<CSchedBrowseDay> m_browseDays;  // one per object of the filter's main set, in its order
    // The grid's lesson times (the first when set, else the second), and the document's for the browse;
    // held, as the rows' are.
    std::array<CSchedLessonArrayHold, 3> m_lessonArrays{};
    std::array<int, 2> m_values{-1, -1};
    CSchedBrowseOwner* m_owner = nullptr;
    std::array<BYTE, 4> m_displayFlags{};
    BYTE m_displayFlag = 1;
    BYTE m_exportFlag = 0;
    // While set, a browse of several objects takes the layout of one; compared.
    BYTE m_oneObjectLayout = 0;
    int m_value = 1;
    // Not copied.
    int m_scrollX = -1;
    int m_scrollY = -1;
    CSchedScheduleSet* m_schedules = nullptr;  // null: the document's own

private:
    std::unique_ptr<std::vector<std::unique_ptr<CSchedBrowse>>> m_history;
    std::shared_ptr<const CGridCellRanges> m_savedSelection;
    int m_historyPos = -1;  // -1: none, the first entry counting as current
    int m_refCount = 0;
};
