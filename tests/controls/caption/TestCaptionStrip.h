#pragma once
// For the tests of the caption strip: its owner, a popup at the origin over the thread's main window
// that logs what the strip passes on to it; a strip of 400 x 40 on it; as for the tips, the English
// vocabulary, the message clock moved by hand, tips on, left to right; the fade thread stepped by the
// test and bar buttons 32 pixels wide.

#include "controls/ControlMessages.h"
#include "controls/CtrlButton.h"
#include "controls/caption/CtrlCaption.h"
#include "graphics/GrfxFadeThread.h"
#include "graphics/GrfxUiMetrics.h"
#include "platform/mfc/Wnd.h"
#include "platform/ui/windows/WindowStyles.h"
#include "tests/controls/TestTips.h"
#include "tests/controls/drop/TestDropWindows.h"
#include "tests/support/ScopedValue.h"
#include "tests/support/ui/InputScript.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <vector>

namespace test {

// Phrases with an English text, and one with an image.
inline constexpr UINT kUploadPhrase = 5205;
inline constexpr UINT kNewPhrase = 3906;
inline constexpr UINT kImagePhrase = 5212;

struct OwnerMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;

    bool operator==(const OwnerMessage&) const = default;
};

inline void PrintTo(const OwnerMessage& told, std::ostream* out)
{
    *out << "{" << told.message << ", " << told.wParam << ", " << told.lParam << "}";
}

// Logs every message that a strip passes on; answers WM_APP_DROP_OPENING as the test sets.
class CaptionOwner : public CWnd {
public:
    std::vector<OwnerMessage> told;
    std::vector<UINT> notifyCodes;  // of the WM_NOTIFY messages told
    LRESULT openingReply = 0;

    std::vector<OwnerMessage> Told(UINT message) const
    {
        std::vector<OwnerMessage> of;
        std::ranges::copy_if(told, std::back_inserter(of), [message](const OwnerMessage& one) { return one.message == message; });
        return of;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_COMMAND:
        case WM_APP_CAPTION_NOTIFY_2:
        case WM_APP_CAPTION_NOTIFY_3:
        case WM_APP_CAPTION_CONTEXT_MENU:
        case WM_APP_BUTTON_RBUTTONDOWN:
        case WM_APP_BUTTON_STATE_CHANGED:
        case WM_APP_BUTTON_NOTIFY: told.push_back({message, wParam, lParam}); return 0;
        case WM_NOTIFY:
            told.push_back({message, wParam, lParam});
            notifyCodes.push_back(reinterpret_cast<const NMHDR*>(lParam)->code);
            return 0;
        case WM_APP_DROP_OPENING: told.push_back({message, wParam, lParam}); return openingReply;
        default: return CWnd::WindowProc(message, wParam, lParam);
        }
    }
};

class CaptionTest : public TipTest {
public:
    static constexpr RECT kStripRect{0, 0, 400, 40};

protected:
    void SetUp() override
    {
        TipTest::SetUp();
        RegisterDropDownClass();
        m_owner.CreateEx(0, nullptr, L"Owner", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, m_main.m_hWnd, nullptr);
        MakeStrip(kStripRect);
        PumpUntilIdle();
    }
    void TearDown() override
    {
        m_strip.reset();
        m_owner.DestroyWindow();
        TipTest::TearDown();
    }
    void MakeStrip(const RECT& rect)
    {
        m_strip = std::make_unique<CCtrlCaption>();
        ASSERT_TRUE(m_strip->Create(WS_CHILD | WS_VISIBLE, rect, &m_owner, 21377));
    }
    // A drop element whose page logs into the drop tests' log.
    DropPage* AddDrop(const RECT& rect, UINT id, BOOL mirror = FALSE)
    {
        auto* const page = new DropPage(m_log, "page", static_cast<int>(id), CSize(100, 80));
        m_strip->AddDrop(rect, mirror, id, -1, CGrfxImage(), CSize(-1, -1), false, page);
        return page;
    }
    static RECT WindowRect(const CWnd& window)
    {
        RECT rect;
        window.GetWindowRect(&rect);
        return rect;
    }

    ScopedValue<CSize> m_barButton{UiBarButtonSize, CSize(32, 32)};
    CGrfxFadeThread m_fades;
    ScopedValue<CGrfxFadeThread*> m_installed{g_pFadeThread, &m_fades};
    DropLog m_log;
    CaptionOwner m_owner;
    std::unique_ptr<CCtrlCaption> m_strip;
};

}  // namespace test
