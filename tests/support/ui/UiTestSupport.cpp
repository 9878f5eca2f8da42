/*
 * Gives tests scripted windows, threads that own windows, a hand-driven clock and ways to pump
 * messages and wait. ScriptedWindow binds an object to its window through the creation parameter,
 * logs each message, then lets a handler answer or leaves it to the default; FilledWindow and
 * UiThread build on it. Both thread classes pass their thread id and window back through a
 * promise, so their constructors return only when the window call is done. The message log is
 * locked, because a window and the test reading it may be on different threads.
 */
#include "tests/support/ui/UiTestSupport.h"

#include "platform/gdi/Brush.h"
#include "platform/gdi/Drawing.h"
#include "platform/gdi/handles/GdiHandleTable.h"
#include "platform/gdi/SystemColors.h"
#include "platform/ui/display/BackEnd.h"
#include "platform/ui/painting/Invalidation.h"
#include "platform/ui/messages/MessagePump.h"
#include "platform/ui/painting/Painting.h"
#include "platform/ui/messages/PostMessage.h"
#include "platform/ui/messages/SendMessage.h"
#include "platform/ui/windows/WindowGeometry.h"
#include "platform/ui/windows/WindowClass.h"
#include "platform/ui/windows/WindowLifetime.h"
#include "platform/ui/messages/WindowMessages.h"
#include "platform/ui/windows/WindowProcedure.h"
#include "platform/win/sync/Event.h"
#include "platform/win/KernelObject.h"
#include "platform/win/processes/Thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <map>

namespace {

// Double-click handling is a style of the class, not of a window, so there are two classes.
constexpr wchar_t kScriptedClass[] = L"VantorScriptedWindow";
constexpr wchar_t kScriptedDoubleClickClass[] = L"VantorScriptedWindowDoubleClicks";
constexpr UINT kRunWork = WM_APP + 1;
// Far more than any test paints one window in one go.
constexpr int kMostPaintsInADrain = 1000;

// Registers both classes once per process, even when several threads create their first windows
// together. Later calls do nothing, whatever procedure they pass.
void RegisterScriptedClass(WNDPROC procedure)
{
    static std::once_flag registered;
    std::call_once(registered, [&] {
        for (const bool doubleClicks : {false, true}) {
            WNDCLASS description;
            description.style = doubleClicks ? CS_DBLCLKS : 0;
            description.lpfnWndProc = procedure;
            description.lpszClassName = doubleClicks ? kScriptedDoubleClickClass : kScriptedClass;
            RegisterClass(&description);
        }
    });
}

}  // namespace

ScriptedWindow::ScriptedWindow(Handler handler, bool doubleClicks)
    : m_handler(std::move(handler))
    , m_doubleClicks(doubleClicks)
{
}

// Passes this object as the creation parameter, which Procedure picks up. The rectangle becomes a
// position and a size: {10, 20, 110, 70} gives 100 by 50 at (10, 20). For a child window the menu
// argument carries its id.
HWND ScriptedWindow::Create(HWND parent, DWORD style, RECT rect, UINT_PTR id, DWORD exStyle)
{
    RegisterScriptedClass(&ScriptedWindow::Procedure);
    return CreateWindowEx(exStyle, m_doubleClicks ? kScriptedDoubleClickClass : kScriptedClass, L"", style, rect.left, rect.top, rect.right - rect.left,
        rect.bottom - rect.top, parent, reinterpret_cast<HMENU>(id), nullptr, this);
}

std::vector<UINT> ScriptedWindow::Seen(std::initializer_list<UINT> only) const
{
    const std::lock_guard guard(m_lock);
    if (only.size() == 0)
        return m_seen;
    std::vector<UINT> seen;
    for (const UINT message : m_seen) {
        if (std::find(only.begin(), only.end(), message) != only.end())
            seen.push_back(message);
    }
    return seen;
}

void ScriptedWindow::ClearSeen()
{
    const std::lock_guard guard(m_lock);
    m_seen.clear();
}

// Ties the window to its object at WM_NCCREATE. A message that comes earlier finds no object, so
// it goes to the default procedure unlogged.
LRESULT ScriptedWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* const creation = reinterpret_cast<const CREATESTRUCT*>(lParam);
        SetWindowLongPtr(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    }
    auto* const self = reinterpret_cast<ScriptedWindow*>(GetWindowLongPtr(window, GWLP_USERDATA));
    if (!self)
        return DefWindowProc(window, message, wParam, lParam);
    {
        // Held for the entry only. The handler may send messages that come back here, or call
        // Seen, and both take this lock.
        const std::lock_guard guard(self->m_lock);
        self->m_seen.push_back(message);
    }
    if (self->m_handler) {
        if (const auto answer = self->m_handler(window, message, wParam, lParam))
            return *answer;
    }
    return DefWindowProc(window, message, wParam, lParam);
}

// The lambda captures this, so the object must stay in place while its window lives. The first
// handler sees every message; when it answers WM_PAINT, the window neither fills nor counts that
// paint.
FilledWindow::FilledWindow(COLORREF colour, ScriptedWindow::Handler first, std::optional<COLORREF> cornerMark)
    : m_colour(colour)
    , m_script([this, first = std::move(first), cornerMark](
                   HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> std::optional<LRESULT> {
        if (first) {
            if (const auto answer = first(window, message, wParam, lParam))
                return answer;
        }
        if (message != WM_PAINT)
            return std::nullopt;
        ++m_paints;
        PAINTSTRUCT paint;
        // BeginPaint validates the update region, without which WM_PAINT would keep coming.
        const HDC dc = BeginPaint(window, &paint);
        RECT client;
        GetClientRect(window, &client);
        const HBRUSH brush = CreateSolidBrush(m_colour);
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        if (cornerMark) {
            const HBRUSH mark = CreateSolidBrush(*cornerMark);
            // Right and bottom are exclusive, so the mark covers x 0 to 3 and y 0 to 2.
            const RECT corner{0, 0, 4, 3};
            FillRect(dc, &corner, mark);
            DeleteObject(mark);
        }
        EndPaint(window, &paint);
        return 0;
    })
{
}

HWND FilledWindow::Create(HWND parent, DWORD style, RECT rect, DWORD exStyle)
{
    return m_script.Create(parent, style, rect, 0, exStyle);
}

// Starts a thread with a message loop and waits until its helper window exists, so Run can be used
// at once.
UiThread::UiThread()
{
    std::promise<std::pair<DWORD, HWND>> started;
    auto made = started.get_future();
    m_thread = std::thread([this, started = std::move(started)]() mutable {
        // Made on the new thread, because a window's messages are handled by the thread that
        // created it. That is what brings the work over.
        ScriptedWindow helper([](HWND, UINT message, WPARAM, LPARAM lParam) -> std::optional<LRESULT> {
            if (message != kRunWork)
                return std::nullopt;
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
            return 0;
        });
        started.set_value({GetCurrentThreadId(), helper.Create()});
        MSG message;
        // Ends on WM_QUIT, which gives 0, and on an error, which gives -1.
        while (GetMessage(&message, nullptr, 0, 0) > 0) {
            TranslateMessage(&message);
            DispatchMessage(&message);
        }
        // The code given to PostQuitMessage: a work item that calls PostQuitMessage(3) makes Join
        // return 3.
        m_exitCode = static_cast<int>(message.wParam);
    });
    std::tie(m_id, m_helper) = made.get();
}

UiThread::~UiThread()
{
    // After Join the thread is no longer joinable and nothing is posted.
    if (m_thread.joinable()) {
        PostThreadMessage(m_id, WM_QUIT, 0, 0);
        m_thread.join();
    }
}

// SendMessage returns only when the work has run, so passing the address of the caller's function
// is enough.
void UiThread::Run(const std::function<void()>& work)
{
    SendMessage(m_helper, kRunWork, 0, reinterpret_cast<LPARAM>(&work));
}

// Only waits: something must already have made the loop quit, or this blocks. Call it once, since
// joining a finished std::thread object again throws.
int UiThread::Join()
{
    m_thread.join();
    return m_exitCode.value_or(-1);
}

// Runs create and then body on a new thread, and returns once create has. The event is a
// manual-reset one, initially unset; body gets its handle to wait on. No messages are pumped here,
// so a body whose window needs them must do that itself.
WindowThread::WindowThread(std::function<HWND()> create, std::function<void(HANDLE release)> body)
    : m_release(CreateEvent(nullptr, TRUE, FALSE, nullptr))
{
    std::promise<std::pair<DWORD, HWND>> started;
    auto made = started.get_future();
    m_thread = std::thread([started = std::move(started), create = std::move(create), body = std::move(body),
                               release = m_release]() mutable {
        started.set_value({GetCurrentThreadId(), create()});
        body(release);
    });
    std::tie(m_id, m_window) = made.get();
}

// The event is closed after the join, because body may still be waiting on it.
WindowThread::~WindowThread()
{
    Join();
    CloseHandle(m_release);
}

// The event stays set, so a release before body starts waiting is not lost and a second one
// changes nothing.
void WindowThread::Release()
{
    SetEvent(m_release);
}

void WindowThread::Join()
{
    // Released first, or a body waiting for the event would never end. The joinable test lets the
    // destructor follow an explicit Join.
    Release();
    if (m_thread.joinable())
        m_thread.join();
}

// Makes a window that answers WM_PAINT by validating alone and draws nothing itself, so its only
// colour is the class background.
HWND CreateValidatingWindow(DWORD style, RECT rect)
{
    constexpr wchar_t kClass[] = L"VantorValidatingWindow";
    static std::once_flag registered;
    std::call_once(registered, [&] {
        WNDCLASS description;
        description.lpfnWndProc = [](HWND window, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (message != WM_PAINT)
                return DefWindowProc(window, message, wParam, lParam);
            ValidateRect(window, nullptr);
            return 0;
        };
        // Win32 takes a system colour as a class background in the form of its index plus one,
        // which keeps index 0 apart from a null brush.
        description.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_HIGHLIGHT + 1));
        description.lpszClassName = kClass;
        RegisterClass(&description);
    });
    return CreateWindowEx(0, kClass, L"", style, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
        nullptr, nullptr, nullptr, nullptr);
}

PixelImage PixelsOf(HWND topLevel)
{
    const auto surface = BackEnd::Current().Surface(topLevel);
    const SIZE size = surface->Size();
    // Spans the whole surface, so the image has its size.
    return surface->Copy(RECT{0, 0, size.cx, size.cy});
}

// Puts itself in as the message clock for as long as it lives; the destructor must take it out
// again, as the clock is given a pointer to this object.
ManualClock::ManualClock(std::optional<SYSTEMTIME> localTime) : m_localTime(localTime)
{
    MessageClock::Use(this);
}

ManualClock::~ManualClock()
{
    MessageClock::Use(nullptr);
}

void ManualClock::Advance(DWORD milliseconds)
{
    // The time moves before the notice goes out, so whoever reads the clock in answer sees the new
    // time.
    m_now += milliseconds;
    MessageClock::Moved();
}

// Polls about every millisecond for up to five seconds, on the real steady clock, so a ManualClock
// does not affect it. The condition is tested before the deadline, so it is tried at least once
// and a change during the last sleep still counts. No messages are pumped meanwhile.
bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Also takes messages that handlers post while it runs. A null window means all of the thread's
// messages.
std::vector<UINT> DrainMessages(HWND window, bool translateKeys)
{
    std::vector<UINT> taken;
    std::map<HWND, int> paints;
    MSG message;
    while (PeekMessage(&message, window, 0, 0, PM_REMOVE)) {
        taken.push_back(message.message);
        // WM_PAINT returns for as long as a window has an invalid area, so a window that never
        // validates would keep this loop going forever. Counted per window: the 1000th paint is
        // still dispatched, the 1001st is listed but fails the test and ends the drain.
        if (message.message == WM_PAINT && ++paints[message.hwnd] > kMostPaintsInADrain) {
            ADD_FAILURE() << "window " << message.hwnd << " is asked to paint again and again: its WM_PAINT neither "
                          << "paints nor validates";
            break;
        }
        // Belongs to no window, so it is listed but not dispatched, and the drain goes on with
        // what is left.
        if (message.message == WM_QUIT)
            continue;
        if (translateKeys)
            TranslateMessage(&message);
        DispatchMessage(&message);
    }
    return taken;
}
