#pragma once
// What a properties or mini-schedule pane makes of the current selection: for each object kind of a
// fixed order the browses to show as tabs, the kind whose button is pressed, and the objects of the
// shown tabs. The pane hands in selections; pressing a kind's button or a tab changes only the pressed
// kind, the active tab and the selected objects. Used on the pane's UI thread.

#include "foundation/data/DataObjs.h"
#include "platform/mfc/values/String.h"
#include "platform/win/BaseTypes.h"
#include "schedule/browse/SchedBrowse.h"
#include "schedule/browse/SchedPropBrowse.h"

#include <array>
#include <map>
#include <memory>
#include <vector>

class CSchedKindCaption;
class CSchedTabs;

class CSchedPropBrowses {
public:
    // The kinds of the buttons, in their order; each has its array of browses.
    static constexpr std::array<int, 19> kKindOrder{19, 20, 21, 11, 9, 22, 25, 13, 14, 15, 5, 1, 4, 0, 2, 3, 7, 6, 30};
    static constexpr int kSelectionKinds = 8;

    // Vertical: the kind buttons stand in a column, the last kind of the order at the top, and are
    // visited in that order when the pressed kind is chosen.
    CSchedPropBrowses(CSchedTabs* tabs, CSchedKindCaption* caption, bool vertical = false);
    CSchedPropBrowses(const CSchedPropBrowses&) = delete;
    CSchedPropBrowses& operator=(const CSchedPropBrowses&) = delete;
    virtual ~CSchedPropBrowses() = default;

    int GetCurrentType() const { return m_currentKind; }
    const CDataObjs& GetSelection() const { return m_selected; }
    const CSchedPropBrowse& GetCurrentSelection() const { return m_current; }
    // Replaces the current selection; with rebuild the kinds' browses follow it.
    void SetSelection(const CSchedPropBrowse& selection, bool rebuild);
    // The kind last pressed for a selection kind 0 to 7; -1 for none.
    int GetKindTab(int selectionKind) const;
    void SetKindTab(int selectionKind, int kind);
    void SetActiveTab(int index) { m_activeTab = index; }
    // The phrase of the hint line under a kind's name on its button; kind -1 for every kind without one.
    void SetKindHint(int kind, UINT phrase) { m_kindHints[kind] = phrase; }

    // The browses of a kind of the order; empty for any other.
    const std::vector<std::unique_ptr<CSchedBrowse>>& GetKindTabs(int kind) const;
    void ClearKindTabs();
    // The kind already holds a browse of the objects under the title.
    bool HasKindTab(int kind, const CDataObjs& objects, const CString& title) const;
    void AddObjectTab(const CDataObj& obj);
    // One browse per object, or one of the list under the title in the array of its first object's kind.
    void AddObjectsTab(const CDataObjs& objects, bool onePerObject, const CString& title);
    // Refills the kinds' browses from the current selection.
    void FillTabs();

    // Once per caption strip: a hidden button per kind of the order.
    void CreateKindButtons();
    // New, blocked, display-copy or ordinary cells.
    void UpdateCellButtonImage();
    // The buttons of the kinds that have tabs laid out and the current kind shown, the caption strip and
    // the tabs painting nothing meanwhile; with rebuild the kinds' browses are filled first. Whether
    // the tabs end with any.
    bool Refresh(bool rebuild);
    void SetCurrentKind(int kind);
    // The kind of the button whose name phrase the command is: pressed, recorded as the last kind of the
    // current selection kind, and shown; false for a command that names no kind.
    bool SelectTab(UINT commandId);
    // Fills the tabs with the kind's browses that have a title.
    void ShowKind(int kind);
    void OnTabSelected(int index);
    // The objects of the shown tabs.
    void UpdateSelection();

    BYTE m_perKindTabs = 0;    // object and cell selections add tabs for the objects of kinds 0 to 6
    BYTE m_onePerObject = 0;   // with m_perKindTabs, kinds 0 to 5 get a tab per object
    BYTE m_cellObjectsFirst = 1;
    BYTE m_linkedKinds = 0;    // selection kinds 6 and 7 share their last kind
    bool m_changesMode = false;  // the main view shows the daily changes: cells bring no activity tab

private:
    std::vector<std::unique_ptr<CSchedBrowse>>* FindKindTabs(int kind);
    void AddBrowse(int kind, std::unique_ptr<CSchedBrowse> browse);
    // Sets and activities as one tab each; with per-kind tabs the objects the activities name.
    void FillActivityTabs();
    void FillCellTabs();
    void AddKindObjectTabs(int kind, const CDataObjs& objects);
    CString GetTabTitle(int kind, int index) const;
    bool IsKindShown(int kind) const;
    void RefreshButtonImage(int kind);
    // The new cell's tab is the one shown.
    bool IsNewCellShown();

    CSchedTabs* m_tabs;
    bool m_vertical;
    CSchedKindCaption* m_caption;
    std::map<int, UINT> m_kindHints;
    CSchedPropBrowse m_current;
    std::array<int, kSelectionKinds> m_lastKinds{-1, -1, -1, -1, -1, -1, -1, -1};
    int m_activeTab = 0;
    std::map<int, std::vector<std::unique_ptr<CSchedBrowse>>> m_kindTabs;
    int m_currentKind = -1;
    CDataObjs m_selected;
};
