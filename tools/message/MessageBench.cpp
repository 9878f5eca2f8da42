// Times the message view on a message shaped like the new-conflicts message: a text section per
// conflict (a picture by key or an owner-drawn number, a title, two check lines) and a two-column
// link section, in a view of 400 x 600 painted headless. Each figure beside its peer of the same run:
// the text set and laid out at 200 and at 400 sections; a 40-pixel strip at the middle of the laid-out
// message repainted, beside the whole view; one wheel notch with its repaint. Best of five runs. Used
// by tools/bench-message.

#include "controls/message/IntelliHelpView.h"
#include "foundation/text/DataPhraseServices.h"
#include "graphics/GrfxDC.h"
#include "graphics/GrfxImageLists.h"
#include "graphics/GrfxServices.h"
#include "platform/mfc/FrameWnd.h"
#include "platform/mfc/WinApp.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tools/BenchSeconds.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kWidth = 400;
constexpr int kHeight = 600;
constexpr int kRuns = 5;

double BestOf(const std::function<void()>& work)
{
    double best = 1e9;
    for (int run = 0; run < kRuns; ++run)
        best = std::min(best, SecondsOf(work));
    return best;
}

CString ConflictsMessage(int conflicts)
{
    CString markup;
    for (int n = 0; n < conflicts; ++n) {
        CString picture = L"[Icons\\Functions.png:12]";
        if (n % 2 == 1)
            picture.Format(L"%d", 1000 + n);
        CString section;
        section.Format(L"|{%s}+{Conflict %d: two lessons of class %d at the same time}+{~0 Show the lessons\n"
                       L"~1 Leave it as it is}",
            static_cast<const wchar_t*>(picture), n + 1, n % 30 + 1);
        markup += section;
    }
    return markup + L"@{\r2}+{Show the conflicts}+{1}+{>Close}+{2}";
}

void PaintNumber(CGrfxDC& dc, const CRect& square, int, CIntelliHelpView::CTextSection*, void*)
{
    dc.FillRect(square.left + 4, square.top + 4, square.right - 4, square.bottom - 4, RGB(200, 60, 60));
}

}  // namespace

int main()
{
    CWinApp app(L"MessageBench");
    g_programLanguage.LoadLanguage(app);
    SetDataPhraseServices({&GetPhrase, &GetProgramPhrase});
    CGrfxServices services;
    LoadImageList(20713, L"Icons\\Buttons.png", 1, 1, 0, 0, false, false);
    LoadImageList(20710, L"Icons\\Functions.png", 2, 4, 0, 0, false, false);
    LoadImageList(20990, L"Icons\\Tree.png", 2, 4, 0, 0, false, false);
    RegisterIntelliHelpClass();

    auto* host = new CFrameWnd;
    host->CreateEx(0, nullptr, L"Host", WS_POPUP | WS_VISIBLE, 0, 0, kWidth, kHeight, nullptr, nullptr);
    auto* view = new CIntelliHelpView;
    view->Create(kIntelliHelpClassName, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), host, 100);
    view->SendMessage(WM_INITIALUPDATE);
    view->m_imagePainter = &PaintNumber;

    const CString message200 = ConflictsMessage(200);
    const CString message400 = ConflictsMessage(400);
    // The two sizes in turn, so that the machine's load weighs on both alike.
    double set200 = 1e9;
    double set400 = 1e9;
    for (int run = 0; run < kRuns; ++run) {
        set200 = std::min(set200, SecondsOf([&] { view->SetText(message200); }));
        set400 = std::min(set400, SecondsOf([&] { view->SetText(message400); }));
    }

    // What SetText left invalid is painted first, so that the strip is all that the next paint draws.
    view->UpdateWindow();
    view->ScrollTo(view->GetMaxScrollPos() / 2);
    const double strip = BestOf([&] {
        view->InvalidateRect(CRect(0, kHeight / 2 - 20, kWidth, kHeight / 2 + 20), FALSE);
        view->UpdateWindow();
    });
    const double full = BestOf([&] {
        view->Invalidate(FALSE);
        view->UpdateWindow();
    });
    bool down = true;
    const double notch = BestOf([&] {
        view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, down ? -120 : 120), MAKELPARAM(kWidth / 2, kHeight / 2));
        down = !down;
    });

    std::printf("The new-conflicts message in a view of %d x %d, best of %d:\n", kWidth, kHeight, kRuns);
    std::printf("SetText with the first layout: 200 sections %7.2f ms   400 sections %7.2f ms (%.2f times)\n",
        set200 * 1e3, set400 * 1e3, set400 / set200);
    std::printf("repaint of a 40-pixel strip     %7.2f ms   the whole view %7.2f ms (%.1f %%)\n", strip * 1e3,
        full * 1e3, 100.0 * strip / full);
    std::printf("one wheel notch with its repaint %6.2f ms\n", notch * 1e3);

    host->DestroyWindow();
    DeleteAllImageLists();
    SetDataPhraseServices({});
    return 0;
}
