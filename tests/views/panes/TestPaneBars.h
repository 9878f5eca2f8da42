#pragma once
// For the tests of the bars of the view's right-hand column: stand-in panes and pages that note what
// they are told, the makers' records that make them, and the shell's main frame opening a timetable
// with the real side pane and mini bar docked beside the view.

#include "tests/views/TestTimetableWindow.h"

#include "views/VantorViewCreators.h"
#include "views/panes/VantorBarActivitiesObjects.h"
#include "views/panes/VantorBarMini.h"
#include "views/panes/VantorPaneCreators.h"

#include <map>
#include <string>
#include <vector>

namespace test {

// What the stand-in panes and the solver pane were told, each with the pane's name.
inline std::vector<std::string> g_told;

// What every stand-in pane holds, found by its name while it lives.
struct CStandInState {
    std::string name;
    CWnd window;
    // Set by a test to choose what IsListOutOfDate answers.
    bool outOfDate = false;
};
// Owns nothing: constructors enter the pointers and destructors remove them. The map sorts by
// name, so ShownIn returns names in alphabetical order, whatever order the panes were made in.
inline std::map<std::string, CStandInState*> g_panes;

// The base is a parameter because the objects pane has a wider interface than the other side
// panes, yet takes the same notes.
template <class Base>
class CStandIn : public Base, public CStandInState {
public:
    explicit CStandIn(const char* paneName)
    {
        name = paneName;
        g_panes[name] = this;
    }
    ~CStandIn() override { g_panes.erase(name); }

    bool Create(CWnd& parent, DWORD style) override
    {
        // Without a class name MFC uses its default window class. The window starts with no size,
        // which does not keep IsWindowVisible from being true.
        return window.CreateEx(0, nullptr, L"", style, 0, 0, 0, 0, parent.m_hWnd, nullptr) != FALSE;
    }
    CWnd& GetWindow() override { return window; }
    void OnSelectionChanged(CVantorView*, CSchedBrowse*, CSchedFilter*, CSchedCellPtr*) override { Tell("selection"); }
    void OnBrowseChanged(const CSchedBrowse&) override { Tell("browse"); }
    void OnChangeApplied() override { Tell("change"); }
    void SetEditingMode(bool on) override { Tell(on ? "editing" : "dragging"); }
    void EmptyList() override { Tell("empty"); }
    void FillList() override { Tell("fill"); }
    bool IsListOutOfDate() const override { return outOfDate; }
    void RunFilterJob() override { Tell("filter"); }

protected:
    // A pane named "conflicts" told to fill its list leaves "conflicts fill".
    void Tell(const std::string& what) const { g_told.push_back(name + " " + what); }
};

// Remembers a kind and a page side by side, with showsKind telling which of them was shown last.
// After ShowKind(2) and ShowPage(7) the page is the current one, but the remembered kind is still
// 2.
class CStandInObjects final : public CStandIn<CVantorObjectsPane> {
public:
    CStandInObjects() : CStandIn("objects") {}

    bool ShowsResourceKind() const override { return showsKind; }
    int GetRememberedKind() const override { return kind; }
    UINT GetRememberedPage() const override { return page; }
    void ShowKind(int shown) override
    {
        Tell("kind " + std::to_string(shown));
        showsKind = true;
        kind = shown;
    }
    void ShowPage(UINT shown) override
    {
        Tell("page " + std::to_string(shown));
        showsKind = false;
        page = shown;
    }
    void RevealPropertyDefinitions(int shown) override { Tell("definitions " + std::to_string(shown)); }
    void RebuildTree() override { Tell("rebuild"); }
    void SelectFirstItem() override { Tell("first"); }
    void AnnounceSelection() override { Tell("announce"); }

    bool showsKind = true;
    int kind = kKindTeacher;
    UINT page = kPageInstitution;
};

using CStandInPane = CStandIn<CVantorSidePanePane>;

// Each name makes a function of its own, so the record can hold a plain function pointer although
// the pane needs a name.
template <const char* name>
std::unique_ptr<CVantorSidePanePane> MakePane(CVantorView&)
{
    return std::make_unique<CStandInPane>(name);
}

// Named arrays, because a string literal cannot be a template argument. The argument must be the
// address of an object with static storage.
inline constexpr char kActivities[] = "activities";
inline constexpr char kConflicts[] = "conflicts";
inline constexpr char kChanges[] = "changes";
inline constexpr char kConstraints[] = "constraints";
inline constexpr char kViolations[] = "violations";

class CStandInPage final : public CVantorMiniBarPage, public CStandInState {
public:
    explicit CStandInPage(const char* pageName)
    {
        name = pageName;
        g_panes[name] = this;
    }
    ~CStandInPage() override { g_panes.erase(name); }

    bool Create(CWnd& parent) override
    {
        // Made without WS_VISIBLE, so ShownPages leaves the page out until something shows its
        // window.
        return window.CreateEx(0, nullptr, L"", WS_CHILD, 0, 0, 0, 0, parent.m_hWnd, nullptr) != FALSE;
    }
    CWnd& GetWindow() override { return window; }
    void ShowPropBrowse(const CSchedPropBrowse& selection) override
    {
        // A page named "properties" given a selection of kind 3 leaves "properties selection 3".
        // The other way of handing on a selection is noted as "cells", so the two can be told
        // apart.
        g_told.push_back(name + " selection " + std::to_string(selection.m_kind));
    }
    void ShowSelection(CVantorView*, CSchedBrowse*, CSchedFilter*, CSchedCellPtr*) override
    {
        g_told.push_back(name + " cells");
    }
    CSchedPropBrowse GetPropBrowse() const override { return CSchedPropBrowse(shownKind); }
    void OpenRowWhenShown(int propId, const CDataObjs& related) override
    {
        // The property comes first, then how many related objects came with it: "calendar open 12
        // 2".
        g_told.push_back(name + " open " + std::to_string(propId) + " " + std::to_string(related.GetCount()));
    }

    // The kind GetPropBrowse reports as the page's own selection; a test may change it.
    int shownKind = 3;
};

template <const char* name>
std::unique_ptr<CVantorMiniBarPage> MakePage(CVantorView&)
{
    return std::make_unique<CStandInPage>(name);
}

inline constexpr char kProperties[] = "properties";
inline constexpr char kSchedule[] = "schedule";
inline constexpr char kCalendar[] = "calendar";
inline constexpr char kSolver[] = "solver";

// Filled by position, so the entries must keep the order of the record's members. The two lambdas
// capture nothing, which lets them turn into function pointers.
inline constexpr CVantorPaneCreators kAllPanes{
    [](CVantorView&) -> std::unique_ptr<CVantorObjectsPane> { return std::make_unique<CStandInObjects>(); },
    &MakePane<kActivities>,
    &MakePane<kConflicts>,
    &MakePane<kChanges>,
    &MakePane<kConstraints>,
    &MakePane<kViolations>,
    [](CVantorView&, UINT text, UINT title, UINT icon) {
        // Makes no pane and just notes the three numbers in the order text, title, icon: "solver 1
        // 2 3".
        g_told.push_back("solver " + std::to_string(text) + " " + std::to_string(title) + " " + std::to_string(icon));
    },
    &MakePage<kProperties>,
    &MakePage<kSchedule>,
    &MakePage<kCalendar>,
    &MakePage<kSolver>,
};

inline constexpr CVantorPaneCreators kWithoutEnginePanes{
    kAllPanes.objects, kAllPanes.activities, kAllPanes.conflicts, kAllPanes.changes, nullptr, nullptr, nullptr,
    kAllPanes.properties, kAllPanes.miniSchedule, kAllPanes.calendar, nullptr,
};

inline const CVantorViewCreators kViewCreators{
    .sidePane = &CreateSidePaneBar,
    .miniBar = &CreateMiniBar,
};

inline constexpr const wchar_t* kPaneTeachers = L"<T><t i=\"T1\" N=\"Tom\"/></T>";
inline constexpr const wchar_t* kPaneActivities = L"<A><a i=\"A1\"/><a i=\"A2\"/></A>";

class PaneBarsTest : public TimetableWindowTest {
protected:
    void TearDown() override
    {
        // The view is null if the timetable never opened. Otherwise the window is closed first,
        // while the records that made its bars are still set.
        if (m_view != nullptr)
            m_frame->CloseDocumentWindow();
        SetVantorViewCreators(nullptr);
        SetVantorPaneCreators(nullptr);
    }

    // The records are set by address and stay in use until TearDown, so an argument must outlive
    // the test's body. A fatal failure in here returns to the caller, who has to check for it.
    void Open(const CVantorPaneCreators& panes = kAllPanes, CParts parts = {{L"T", kPaneTeachers}, {L"A", kPaneActivities}},
              const CVantorViewCreators& views = kViewCreators)
    {
        g_told.clear();
        SetVantorViewCreators(&views);
        SetVantorPaneCreators(&panes);
        ASSERT_NO_FATAL_FAILURE(OpenTimetable(parts));
        m_bar = dynamic_cast<CVantorBarActivitiesObjects*>(m_view->m_pObjectsBar.get());
        ASSERT_NE(m_bar, nullptr);
        m_mini = dynamic_cast<CVantorBarMini*>(m_view->m_pMiniBar.get());
        ASSERT_NE(m_mini, nullptr);
        // Drops what the panes were told while the timetable opened. The clearing at the start
        // drops what an earlier test left.
        g_told.clear();
    }

    // The tabs the strip shows, by their identity.
    std::vector<int> VisibleTabs() const
    {
        std::vector<int> tabs;
        for (int tab = 0; tab < CVantorBarActivitiesObjects::kTabCount; ++tab)
            if (m_bar->IsTabVisible(tab))
                tabs.push_back(tab);
        return tabs;
    }

    // The windows shown in the bar, by the name of their pane or page.
    static std::vector<std::string> ShownIn(const CWnd& bar)
    {
        std::vector<std::string> shown;
        // IsWindowVisible also wants the parents to be visible, so a hidden bar gives an empty
        // list even if its panes are switched on.
        for (const auto& [name, pane] : g_panes)
            if (pane->window.GetParent() == &bar && pane->window.IsWindowVisible())
                shown.push_back(name);
        return shown;
    }

    std::vector<std::string> ShownPanes() const { return ShownIn(*m_bar); }
    std::vector<std::string> ShownPages() const { return ShownIn(*m_mini); }

    // The cast relies on the name "objects" being used by CStandInObjects alone. With no such pane
    // alive, at() throws.
    static CStandInObjects& Objects() { return static_cast<CStandInObjects&>(*g_panes.at("objects")); }

    CVantorBarActivitiesObjects* m_bar = nullptr;
    CVantorBarMini* m_mini = nullptr;
};


}  // namespace test
