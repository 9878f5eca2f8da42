#pragma once
// Helpers of the window tests: windows whose procedure a test scripts and whose messages it reads
// back, threads with a message loop that a test can run code on, and a clock that moves only when
// told.

#include "platform/gdi/pixels/PixelImage.h"
#include "platform/ui/messages/MessageClock.h"
#include "platform/ui/WindowTypes.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

inline bool operator==(const RECT& left, const RECT& right)
{
    return left.left == right.left && left.top == right.top && left.right == right.right && left.bottom == right.bottom;
}

inline void PrintTo(const RECT& rect, std::ostream* out)
{
    *out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}

inline bool operator==(const POINT& left, const POINT& right)
{
    return left.x == right.x && left.y == right.y;
}

inline void PrintTo(const POINT& point, std::ostream* out)
{
    *out << "(" << point.x << ", " << point.y << ")";
}

inline bool operator==(const SIZE& left, const SIZE& right)
{
    return left.cx == right.cx && left.cy == right.cy;
}

inline void PrintTo(const SIZE& size, std::ostream* out)
{
    *out << size.cx << " x " << size.cy;
}

// A window of the scripted class: it logs every message it gets and answers those its handler
// takes; DefWindowProc answers the rest. Its class has CS_DBLCLKS when asked for. The object must
// outlive its window.
class ScriptedWindow {
public:
    using Handler = std::function<std::optional<LRESULT>(HWND window, UINT message, WPARAM wParam, LPARAM lParam)>;

    explicit ScriptedWindow(Handler handler = {}, bool doubleClicks = false);

    // Made on the calling thread; a child window when the style has WS_CHILD.
    HWND Create(HWND parent = nullptr, DWORD style = 0, RECT rect = RECT{0, 0, 100, 100}, UINT_PTR id = 0,
        DWORD exStyle = 0);

    // The messages seen so far, in order; only those listed when a list is given.
    std::vector<UINT> Seen(std::initializer_list<UINT> only = {}) const;
    void ClearSeen();

private:
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const Handler m_handler;
    const bool m_doubleClicks;
    mutable std::mutex m_lock;
    std::vector<UINT> m_seen;
};

// The opaque pixel that a fill with the colour leaves.
constexpr std::uint32_t PixelOf(COLORREF colour)
{
    return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(colour)) << 16)
           | (static_cast<std::uint32_t>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// A scripted window that answers WM_PAINT by filling its client area with its colour between
// BeginPaint and EndPaint, and counts its paints. The colour may change from any thread. With a
// corner mark, the fill is followed by a 4 x 3 mark at the client coordinates' (0, 0), which shows
// which way the window lays out. Every message goes to the handler given first; what it does not
// answer, and is not WM_PAINT, goes to DefWindowProc.
class FilledWindow {
public:
    explicit FilledWindow(
        COLORREF colour, ScriptedWindow::Handler first = {}, std::optional<COLORREF> cornerMark = std::nullopt);

    HWND Create(HWND parent, DWORD style, RECT rect, DWORD exStyle = 0);
    void SetColour(COLORREF colour) { m_colour = colour; }
    int Paints() const { return m_paints; }
    const ScriptedWindow& Script() const { return m_script; }
    void ClearSeen() { m_script.ClearSeen(); }

private:
    std::atomic<COLORREF> m_colour;
    std::atomic<int> m_paints = 0;
    ScriptedWindow m_script;
};

// A thread that makes a helper window and runs a message loop until WM_QUIT.
class UiThread {
public:
    UiThread();
    // Posts WM_QUIT when the loop still runs, and joins.
    ~UiThread();
    UiThread(const UiThread&) = delete;
    UiThread& operator=(const UiThread&) = delete;

    DWORD Id() const { return m_id; }
    // Runs the work on the thread and waits for it.
    void Run(const std::function<void()>& work);
    // Waits for the loop to end and returns the exit code of its WM_QUIT.
    int Join();

private:
    std::thread m_thread;
    DWORD m_id = 0;
    HWND m_helper = nullptr;
    std::optional<int> m_exitCode;
};

// A thread that makes a window, then runs the body with an event that Release sets, then ends.
class WindowThread {
public:
    WindowThread(std::function<HWND()> create, std::function<void(HANDLE release)> body);
    // Releases the body and joins.
    ~WindowThread();
    WindowThread(const WindowThread&) = delete;
    WindowThread& operator=(const WindowThread&) = delete;

    DWORD Id() const { return m_id; }
    HWND Window() const { return m_window; }
    void Release();
    void Join();

private:
    const HANDLE m_release;
    DWORD m_id = 0;
    HWND m_window = nullptr;
    std::thread m_thread;
};

// The pixels of a top-level window as they are, without painting anything.
PixelImage PixelsOf(HWND topLevel);

// A top-level window whose class erases it in COLOR_HIGHLIGHT and whose procedure answers WM_PAINT
// by validating without BeginPaint, as one that draws at other times does.
HWND CreateValidatingWindow(DWORD style, RECT rect);

// In use for its life; the message clock moves only with Advance. Its local time is the one given,
// the system's without one.
class ManualClock final : public MessageClock {
public:
    explicit ManualClock(std::optional<SYSTEMTIME> localTime = std::nullopt);
    ~ManualClock() override;
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    DWORD Now() const override { return m_now.load(); }
    SYSTEMTIME LocalTime() const override { return m_localTime ? *m_localTime : MessageClock::LocalTime(); }
    void Advance(DWORD milliseconds);

private:
    const std::optional<SYSTEMTIME> m_localTime;
    std::atomic<DWORD> m_now = 1000;
};

// True once the condition holds; false when it has not within a few seconds.
bool Eventually(const std::function<bool()>& condition);

// Takes every message waiting for the calling thread, until none is left, and returns their numbers
// in order; keys are translated first when asked. A window that is asked to paint again and again,
// its procedure neither painting nor validating, fails the test, named, instead of keeping the loop
// going.
std::vector<UINT> DrainMessages(HWND window = nullptr, bool translateKeys = false);
