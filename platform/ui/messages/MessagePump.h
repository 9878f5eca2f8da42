#pragma once
// Taking messages from the calling thread's queue, and waiting for them. Every retrieval and every
// wait here first serves what other threads sent to the thread: the window procedures run at once,
// and their senders go on. A thread's queue is made on its first call.

#include "platform/ui/WindowTypes.h"

inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;
inline constexpr UINT PM_NOYIELD = 0x0002;

inline constexpr DWORD QS_KEY = 0x0001;
inline constexpr DWORD QS_MOUSEMOVE = 0x0002;
inline constexpr DWORD QS_MOUSEBUTTON = 0x0004;
inline constexpr DWORD QS_POSTMESSAGE = 0x0008;
inline constexpr DWORD QS_TIMER = 0x0010;
inline constexpr DWORD QS_PAINT = 0x0020;
inline constexpr DWORD QS_SENDMESSAGE = 0x0040;
inline constexpr DWORD QS_HOTKEY = 0x0080;
inline constexpr DWORD QS_ALLPOSTMESSAGE = 0x0100;
inline constexpr DWORD QS_RAWINPUT = 0x0400;
inline constexpr DWORD QS_MOUSE = QS_MOUSEMOVE | QS_MOUSEBUTTON;
inline constexpr DWORD QS_INPUT = QS_MOUSE | QS_KEY | QS_RAWINPUT;
inline constexpr DWORD QS_ALLEVENTS = QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY;
inline constexpr DWORD QS_ALLINPUT = QS_ALLEVENTS | QS_SENDMESSAGE;

// Input is made into its messages as it is taken (InputRetrieval.h), and every message passes the
// thread's WH_GETMESSAGE hooks before it is returned (Hooks.h).
//
// Both take the first message that the filter admits: of the window given (null: of every window
// of the thread, and the thread's own messages), numbered from first to last (both 0: any). A
// range takes WM_QUIT only when it holds WM_QUIT's number, so a loop that picks its own messages
// never swallows the thread's quit.
//
// GetMessage waits until there is one; it returns FALSE for WM_QUIT, -1 (with
// ERROR_INVALID_WINDOW_HANDLE) when the window is not one of the calling thread's, TRUE otherwise.
BOOL GetMessage(LPMSG message, HWND window, UINT first, UINT last);
// FALSE at once when there is none. PM_REMOVE takes the message off the queue; a paint request
// stays until its window is validated.
BOOL PeekMessage(LPMSG message, HWND window, UINT first, UINT last, UINT removal);

// The screen point of the cursor (x in the low word, y in the high one, each signed) and the
// message clock's time of the message that the calling thread last took with GetMessage or
// PeekMessage, when it was queued; the cursor of a timer or a paint request is where it was as it
// was taken. Both are 0 before the first.
DWORD GetMessagePos();
LONG GetMessageTime();

// Posts the character that came with a key-down as WM_CHAR (WM_SYSCHAR for a system key); the
// result is TRUE for every key message, translated or not.
BOOL TranslateMessage(const MSG* message);
// Runs the procedure of the message's window, or a timer's procedure for a WM_TIMER that names a
// live one, and returns its result; a thread message gives 0. The window must be the calling
// thread's (ERROR_ACCESS_DENIED).
LRESULT DispatchMessage(const MSG* message);

// The kinds asked for that are queued now (high word) and that were queued since the thread last
// looked (GetMessage, PeekMessage, GetQueueStatus) and are still there (low word).
DWORD GetQueueStatus(UINT flags);

// Waits for one of the objects (WAIT_OBJECT_0 + its index) or for input of the kinds in the mask
// queued since the thread last looked (WAIT_OBJECT_0 + count); WAIT_TIMEOUT, or WAIT_FAILED with
// the last error set. With QS_SENDMESSAGE in the mask, messages sent to the thread meanwhile are
// served inside the wait, which then returns WAIT_OBJECT_0 + count. A wait for all of the objects
// at once is not supported (ERROR_NOT_SUPPORTED).
DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds, DWORD wakeMask);
