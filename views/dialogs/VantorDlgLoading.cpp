#include "views/dialogs/VantorDlgLoading.h"

#include "document/VantorAppThread.h"
#include "platform/gdi/Blits.h"
#include "platform/mfc/DataExchange.h"
#include "platform/ui/controls/Static.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/painting/WindowRendering.h"
#include "platform/ui/windows/WindowState.h"
#include "vocabulary/PhraseLookup.h"

BEGIN_MESSAGE_MAP(CVantorDlgLoading, CBaseDialog)
    ON_WM_PAINT()
    ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

constexpr UINT kFontSizePhrase = 264;
constexpr int kLabelHeight = 40;
constexpr int kBarHeight = 13;
constexpr int kAboveMiddle = 46;

}  // namespace

CVantorDlgLoading::CVantorDlgLoading(bool snapshot, CWnd* parent) : CBaseDialog(kTemplate, parent)
{
    if (snapshot)
        TakeSnapshot();
}

CVantorDlgLoading::~CVantorDlgLoading()
{
    DeleteSnapshot();
}

void CVantorDlgLoading::DeleteSnapshot()
{
    if (m_snapshot.GetSafeHdc() != nullptr) {
        m_snapshot.SelectObject(m_previousBitmap);
        m_snapshot.DeleteDC();
    }
    m_snapshotBitmap.DeleteObject();
    m_previousBitmap = nullptr;
    m_snapshotWidth = 0;
    m_snapshotHeight = 0;
}

void CVantorDlgLoading::TakeSnapshot()
{
    DeleteSnapshot();
    const HWND main = GetThreadMainWnd();
    if (main == nullptr)
        return;
    CRect window;
    ::GetWindowRect(main, &window);
    const HDC windowDC = ::GetWindowDC(main);
    if (windowDC == nullptr)
        return;
    CDC* const target = CDC::FromHandle(windowDC);
    if (m_snapshot.CreateCompatibleDC(target) && m_snapshotBitmap.CreateCompatibleBitmap(target, window.Width(), window.Height())) {
        m_previousBitmap = m_snapshot.SelectObject(&m_snapshotBitmap);
        m_snapshotWidth = window.Width();
        m_snapshotHeight = window.Height();
        ::PrintWindow(main, m_snapshot.GetSafeHdc(), 0);
    } else {
        DeleteSnapshot();
    }
    ::ReleaseDC(main, windowDC);
}

void CVantorDlgLoading::DoDataExchange(CDataExchange* exchange)
{
    CBaseDialog::DoDataExchange(exchange);
    DDX_Control(exchange, kProgressId, m_progress);
    DDX_Control(exchange, kTitleId, m_title);
    DDX_Control(exchange, kStatusId, m_status);
}

BOOL CVantorDlgLoading::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    // No caption shows it; the window lists and the tests name it by it.
    SetWindowText(GetPhrase(kTitleId));
    m_title.SetFontSize(GetPhraseInt(kFontSizePhrase) + 10);
    m_title.SetBold(true);
    m_title.ModifyStyle(0, SS_CENTER);
    m_status.ModifyStyle(0, SS_CENTER);
    if (HasSnapshot()) {
        m_title.ShowWindow(SW_HIDE);
        m_status.ShowWindow(SW_HIDE);
        m_progress.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CVantorDlgLoading::OnPaint()
{
    if (!HasSnapshot()) {
        Default();
        return;
    }
    CPaintDC paint(this);
    CRect window;
    GetWindowRect(&window);
    CRect main;
    ::GetWindowRect(GetThreadMainWnd(), &main);
    // Exactly the part of the old main window that lies under this one.
    paint.BitBlt(0, 0, m_snapshotWidth, m_snapshotHeight, &m_snapshot, window.left - main.left, window.top - main.top, SRCCOPY);
}

void CVantorDlgLoading::OnSize(UINT type, int cx, int cy)
{
    CBaseDialog::OnSize(type, cx, cy);
    if (m_progress.GetSafeHwnd() == nullptr)
        return;
    CRect bar;
    m_progress.GetWindowRect(&bar);
    const int barWidth = bar.Width();
    const int left = cx / 2 - barWidth;
    const int top = cy / 2 - kAboveMiddle;
    m_title.MoveWindow(left, top, 2 * barWidth, kLabelHeight);
    m_progress.MoveWindow(left + barWidth / 2, top + kLabelHeight, barWidth, kBarHeight);
    m_status.MoveWindow(left, top + kLabelHeight + kBarHeight, 2 * barWidth, kLabelHeight);
}

std::unique_ptr<CVantorLoadingWindow> MakeVantorDlgLoading(bool keepsPicture)
{
    auto window = std::make_unique<CVantorDlgLoading>(keepsPicture, nullptr);
    if (!window->Create(CVantorDlgLoading::kTemplate, nullptr))
        return nullptr;
    return window;
}
