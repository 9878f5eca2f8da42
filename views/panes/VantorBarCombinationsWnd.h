#pragma once
// The combinations bar's content: the list of search kinds in its caption, the results tab and the
// thumbnails of the combinations found. Each new selection while the bar is shown starts a search on
// the engine's worker; what the worker posts carries the search id, and anything of an older search
// is dropped. Apply replays a thumbnail's combination into the document as one undo step.

#include "controls/caption/CtrlCaption.h"
#include "controls/scroll/CtrlThumbnails.h"
#include "controls/tabs/CtrlTabs.h"
#include "engine/AutoEngineView.h"
#include "engine/combinations/SchedCombinationsWindow.h"
#include "schedule/browse/SchedPropBrowse.h"

#include <memory>
#include <vector>

class CCtrlTree;
class CSchedCombinations;
class CVantorBarBottomSchedule;
class CVantorBarCombinations;
class CVantorView;

// Posted to itself: start a new search for the selection.
inline constexpr UINT WM_APP_COMBINATIONS_REFRESH = WM_USER + 3;

class CVantorBarCombinationsWnd final : public CWnd, public CSchedCombinationsWindow, public CCtrlThumbnailsOwner {
public:
    static constexpr UINT kWindowId = 100;
    static constexpr UINT kCaptionId = 29510;
    static constexpr UINT kKindsId = 29509;
    static constexpr UINT kResultTabsId = 100;
    static constexpr UINT kThumbnailsId = 1003;

    CVantorBarCombinationsWnd(CVantorBarCombinations& bar, CVantorView& view);
    ~CVantorBarCombinationsWnd() override;

    BOOL Create(CWnd& parent);

    // A selection of cells or activities starts a search while the bar is shown, unless a thumbnail
    // is selected or an undo step is open; any other is only kept.
    void SetSelection(const CSchedPropBrowse& selection);
    // Shown: a search posted for the selection; hidden: the results dropped.
    void Refresh();
    void Reset();
    // The results dropped unless the filter restricts the time or a thumbnail is selected; whether it
    // restricts the time.
    bool OnViewSelectionChanged(const CSchedFilter& filter);
    void StopAndDeselect();
    void OnDocumentChanged();

    void SelectCombination(CCtrlThumbnail* thumbnail);
    // One undo step; the bar hides once it is taken.
    void Apply(CCtrlThumbnail* thumbnail);
    CSchedCombination* GetSelectedCombination() const;
    // The selected combination as one browse per kind from teacher to activity, holding the objects
    // its steps move or lift out; null without a selected combination.
    const std::vector<CSchedBrowse>* GetShownResult() const { return m_selected != nullptr ? &m_shownResult : nullptr; }

    // The kinds the current search was started for; 0 without one.
    int GetSearchKinds() const { return m_searchKinds; }
    int GetFoundCount() const { return m_foundCount; }
    CCtrlTree* GetKindsTree();
    CCtrlThumbnails& GetThumbnails() { return m_thumbnails; }
    CCtrlTabs& GetResultTabs() { return m_resultTabs; }

    // CSchedCombinationsWindow
    int GetSearchId() override { return m_searchId; }
    void PostProgress(int level, int searchId) override;
    void PostCombinationFound(const CSchedCombinationFound& found) override;
    void AttachSearch(CSchedCombinations&) override {}
    void DetachSearch(CSchedCombinations&) override;
    void RunEnrollment(CDataObjs&, const RECT&, const CDataObjs&) override {}

    // CCtrlThumbnailsOwner
    void DrawThumbnail(CCtrlThumbnails* strip, CGrfxDC* dc, int left, int top, int right, int bottom, bool hot,
                       void* data) override;
    void OnThumbnailClick(CCtrlThumbnail* thumbnail) override { SelectCombination(thumbnail); }
    void OnThumbnailDblClick(CCtrlThumbnail* thumbnail) override { Apply(thumbnail); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    void OnPaint();
    // The worker posts to the window while it lives.
    void OnDestroy();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    LRESULT OnProgress(WPARAM level, LPARAM searchId);
    LRESULT OnCombinationFound(WPARAM record, LPARAM);
    LRESULT OnRefreshMessage(WPARAM, LPARAM);
    LRESULT OnResultTabSelected(WPARAM, LPARAM);
    LRESULT OnResultTabsClose(WPARAM, LPARAM);

    DECLARE_MESSAGE_MAP()

private:
    using CWnd::Create;

    // The search's view: the document and the browse the view shows; it runs no engine.
    class CSearchView final : public CAutoEngineView {
    public:
        explicit CSearchView(CVantorView& view) : m_view(view) {}
        CVantorDoc* GetDoc() override;
        const CSchedBrowse& GetBrowse() override;
        RECT GetEngineBarRect() override { return RECT{}; }
        void ShowSolverText(const CString&, bool, bool) override {}
        void AttachEngine(CAutoEngine*, int) override {}

    private:
        CVantorView& m_view;
    };

    // Released as its owner releases a search: its worker waited for.
    struct CSearchRelease {
        void operator()(CSchedCombinations* search) const;
    };

    bool IsBarVisible() const;
    void PostRefresh();
    void ClearResults();
    void StartSearch();
    void FillOptions();
    int ReadOptions();
    void OnOptionChecked(HTREEITEM item);
    void OnOptionsCommand();
    // The view's active browse, unless the selection was picked in the bottom schedule.
    void TakeActiveBrowse(CSchedPropBrowse& selection) const;
    CVantorBarBottomSchedule* GetBottomBar() const;
    // The bottom bar opened on the rooms' schedule with All shown, whose browse the search takes.
    void ShowBottomRooms();
    int GetAvailableOptions() const;
    int GetDefaultOption(int available) const;
    void ShowAppliedTip();
    void DiscardPostedResults();
    CString GetResultsLabel(bool searching) const;

    CVantorBarCombinations& m_bar;
    CVantorView& m_view;
    CSearchView m_searchView;
    CCtrlCaption m_caption;
    CCtrlTabs m_resultTabs;
    CCtrlThumbnails m_thumbnails;
    int m_searchId = 0;
    int m_foundCount = 0;
    int m_searchKinds = 0;
    int m_availableOptions = 0;
    int m_checkedOptions = 0;
    int m_chosenOptions = 0;
    bool m_refreshPosted = false;
    bool m_applying = false;
    CSchedPropBrowse m_selection{-1};
    std::unique_ptr<CSchedCombinations, CSearchRelease> m_search;
    CCtrlThumbnail* m_selected = nullptr;
    std::vector<CSchedBrowse> m_shownResult;
};
