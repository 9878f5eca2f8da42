#pragma once
// The borderless window that the main frame lays over its client area while a timetable file loads.
// Before any document window exists it shows "Loading file. Please wait..." over the loader's bar and
// text; while one is shown it keeps a picture of the whole main window, taken as it is made, and
// paints that instead, so that the old window stays in sight, frozen, until the new one is built.

#include "app/VantorFrameDialogs.h"
#include "controls/BaseDialog.h"
#include "controls/fields/CtrlStatic.h"
#include "controls/status/CtrlProgress.h"
#include "platform/mfc/DC.h"
#include "platform/mfc/GdiObject.h"

#include <memory>

class CVantorDlgLoading : public CBaseDialog, public CVantorLoadingWindow {
public:
    static constexpr UINT kTemplate = 20578;
    static constexpr int kTitleId = 3391;
    static constexpr int kProgressId = 21332;
    static constexpr int kStatusId = 21850;

    // With snapshot the main window's picture is taken at once.
    CVantorDlgLoading(bool snapshot, CWnd* parent);
    ~CVantorDlgLoading() override;

    // The calling thread's main window, frame and all, as it looks now; a picture from before goes.
    void TakeSnapshot();
    bool HasSnapshot() const { return m_snapshot.GetSafeHdc() != nullptr; }
    CSize GetSnapshotSize() const { return {m_snapshotWidth, m_snapshotHeight}; }

    CWnd& GetWindow() override { return *this; }
    HWND GetProgressBar() const override { return m_progress.GetSafeHwnd(); }
    HWND GetProgressText() const override { return m_status.GetSafeHwnd(); }

    CCtrlProgress m_progress;
    CCtrlStatic m_title;
    CCtrlStatic m_status;

protected:
    void DoDataExchange(CDataExchange* exchange) override;
    BOOL OnInitDialog() override;
    void OnPaint();
    void OnSize(UINT type, int cx, int cy);

    DECLARE_MESSAGE_MAP()

private:
    void DeleteSnapshot();

    CDC m_snapshot;
    CBitmap m_snapshotBitmap;
    CBitmap* m_previousBitmap = nullptr;
    int m_snapshotWidth = 0;
    int m_snapshotHeight = 0;
};

// Made modeless without a parent of its own, not shown; null when its template could not be made.
std::unique_ptr<CVantorLoadingWindow> MakeVantorDlgLoading(bool keepsPicture);
