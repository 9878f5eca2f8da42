/*
 * Turns a loop's steps into bar positions and a throttled percentage text, using a list of frames
 * per thread whose front is the current one. A frame is pushed first, then divided into steps,
 * then stepped, and popped at the end; one frame may be divided several times in a row. Each step
 * first serves the thread's message queue, then advances the counter, the bar and the text. The
 * bar's position and the percentage of the steps are computed separately, since a run of steps may
 * cover just part of either.
 */
#include "foundation/threads/UtilProgress.h"

#include "platform/ui/input/Cursor.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowState.h"
#include "platform/win/processes/Thread.h"

#include <algorithm>

namespace {

// The text follows the steps at most this often, but for jumps and the end of the run.
constexpr DWORD kProgressDisplayInterval = 100;
// A single step worth 10 points or more, or a percentage of 99 or more, is shown without regard to
// the interval.
constexpr int kProgressPercentJump = 9;
constexpr int kProgressPercentNearEnd = 98;
// So that the full bar is seen before the frame closes.
constexpr DWORD kProgressFullBarPause = 100;

CUtilProgressData* InnermostProgressFrame()
{
    CUtilProgressFrames& frames = GetThreadProgress();
    return frames.empty() ? nullptr : &frames.front();
}

void ShowProgressText(HWND textWindow, const CString& text)
{
    SetWindowText(textWindow, text);
    UpdateWindow(textWindow);
}

void ShowProgressPercent(CUtilProgressData& frame, int position)
{
    const int span = frame.toPercent - frame.fromPercent;
    // The percentage one step earlier, so the jump is measured per step and not since the last
    // text shown. With 5 steps from 0 to 100 each step is worth 20 and is shown; with 50 steps
    // each is worth 2 and waits for the interval until the end nears.
    const int before = (frame.stepCounter - 1) * span / frame.steps + frame.fromPercent;
    const int percent = frame.stepCounter * span / frame.steps + frame.fromPercent;
    const DWORD now = MessageClock::Ticks();
    if (now - frame.lastDisplay < kProgressDisplayInterval && percent - before <= kProgressPercentJump &&
        percent <= kProgressPercentNearEnd)
        return;
    // A step text goes with the percentage of the steps, the frame's own text with the bar's:
    // position 30 in a range of 40 gives 75%. The maximum keeps a range of 0 from dividing by
    // zero.
    CString text;
    if (!frame.stepText.IsEmpty())
        text.Format(L"%s (%d%%)", static_cast<LPCTSTR>(frame.stepText), percent);
    else
        text.Format(L"%s (%d%%)", static_cast<LPCTSTR>(frame.text), position * 100 / std::max(frame.range, 1));
    ShowProgressText(frame.textWindow, text);
    // A run of steps ends at 100 percent of its own part of the bar; only the bar's end pauses.
    if (percent == 100 && position >= frame.range)
        Sleep(kProgressFullBarPause);
    frame.lastDisplay = now;
}

bool IsUserInput(UINT message)
{
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
        (message >= WM_MOUSEFIRST && message <= WM_XBUTTONDBLCLK);
}

}  // namespace

CUtilProgressFrames& GetThreadProgress()
{
    CUtilThreadSafeLock guard(g_ThreadProgress);
    // The reference outlives the guard, which protects only the lookup and insertion. Map entries
    // do not move when others are added, and these functions reach a list only through its own
    // thread's id.
    return g_ThreadProgress[GetCurrentThreadId()];
}

bool IsProgressActive()
{
    return !GetThreadProgress().empty();
}

void BeginProgress(HWND bar, HWND textWindow, int range, const CString& text)
{
    CUtilProgressFrames& frames = GetThreadProgress();
    CUtilProgressData frame;
    frame.bar = frames.empty() ? bar : frames.front().bar;
    frame.textWindow = frames.empty() ? textWindow : frames.front().textWindow;
    frame.range = range;
    frame.text = text;
    if (frame.bar != nullptr) {
        SendMessage(frame.bar, kProgressBarSetRange, 0, static_cast<LPARAM>(MAKELONG(0, static_cast<WORD>(range))));
        SendMessage(frame.bar, kProgressBarSetPosition, 0, 0);
    }
    if (frame.textWindow != nullptr && !text.IsEmpty())
        ShowProgressText(frame.textWindow, text);
    frames.push_front(frame);
}

void BeginProgressSteps(int steps, int stepSpan, const CString& stepText, int fromPercent, int toPercent)
{
    CUtilProgressData* frame = InnermostProgressFrame();
    if (frame == nullptr)
        return;
    if (frame->bar != nullptr) {
        if (!IsWindowVisible(frame->bar)) {
            ShowWindow(frame->bar, SW_SHOW);
            UpdateWindow(frame->bar);
        }
        // A further run continues where the bar stands: after a first run over 50 positions, the
        // second starts at 50.
        frame->startPosition = static_cast<int>(SendMessage(frame->bar, kProgressBarGetPosition, 0, 0));
    }
    // The step formulas divide by this count, so it must not be 0.
    frame->steps = std::max(steps, 1);
    frame->stepSpan = stepSpan;
    frame->fromPercent = fromPercent;
    frame->toPercent = toPercent;
    frame->stepCounter = 0;
    frame->stepText = stepText;
    // A run that starts above 0 percent leaves the previous text standing until its first step.
    if (frame->textWindow != nullptr && !stepText.IsEmpty() && fromPercent == 0)
        ShowProgressText(frame->textWindow, stepText);
    // An empty loop will make no steps itself, so one step out of one completes its whole share at
    // once.
    if (steps == 0)
        StepProgress(CString());
}

void StepProgress(const CString& stepText)
{
    if (!IsProgressActive())
        return;
    PumpProgressMessages();
    // Fetched after pumping because a dispatched message may open or close frames, which is also
    // why null is tested again.
    CUtilProgressData* frame = InnermostProgressFrame();
    if (frame == nullptr)
        return;
    if (!stepText.IsEmpty())
        frame->stepText = stepText;
    ++frame->stepCounter;
    // Multiplying before dividing keeps the precision: with 4 steps over 50 positions from 20, the
    // third gives 150 / 4 + 20 = 57. The cap holds the bar at its end when there are more steps
    // than announced.
    const int position =
        std::min(frame->stepCounter * frame->stepSpan / frame->steps + frame->startPosition, frame->range);
    if (frame->bar != nullptr && position != static_cast<int>(SendMessage(frame->bar, kProgressBarGetPosition, 0, 0)))
        SendMessage(frame->bar, kProgressBarSetPosition, static_cast<WPARAM>(position), 0);
    if (frame->textWindow != nullptr && !(frame->stepText.IsEmpty() && frame->text.IsEmpty()))
        ShowProgressPercent(*frame, position);
}

void EndProgress()
{
    CUtilProgressFrames& frames = GetThreadProgress();
    if (frames.empty())
        return;
    // A reference into the list, valid only until the pop below. Inner frames leave the controls
    // alone, since the outer frame still uses them.
    const CUtilProgressData& frame = frames.front();
    if (frames.size() == 1) {
        if (frame.bar != nullptr)
            ShowWindow(frame.bar, SW_HIDE);
        if (frame.textWindow != nullptr)
            SetWindowText(frame.textWindow, L"");
    }
    frames.pop_front();
    if (frames.empty())
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
}

void PumpProgressMessages()
{
    MSG message;
    // The upper bound leaves messages from WM_USER up queued, but PeekMessage returns WM_QUIT
    // whatever the filter, hence the test inside.
    while (PeekMessage(&message, nullptr, 0, WM_USER - 1, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // Left for the thread's own loop.
            PostQuitMessage(static_cast<int>(message.wParam));
            // Going on would fetch the quit just posted again, without end.
            return;
        }
        // These three are never dispatched, even without an open frame. Other user input matches
        // neither branch and is lost, having been removed from the queue already.
        if (message.message == WM_SETCURSOR || message.message == WM_LBUTTONDOWN || message.message == WM_MOUSEMOVE) {
            if (IsProgressActive())
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
        } else if (!IsUserInput(message.message)) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
    }
}
