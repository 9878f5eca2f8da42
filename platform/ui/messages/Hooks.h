#pragma once
// Hooks: procedures that a thread puts in the way of its own messages, each kind a chain that runs
// newest first, each hook passing on to the next with CallNextHookEx. WH_GETMESSAGE sees every
// message that GetMessage or PeekMessage is about to return (wParam: PM_REMOVE or PM_NOREMOVE,
// lParam: the MSG, which it may change; a null window then goes to no window). WH_KEYBOARD sees a
// key message as it is taken off the queue (code HC_ACTION, wParam: the key, lParam: its data); a
// hook that answers non-zero discards the key. WH_CBT sees each window the thread makes once it
// exists, before its first message (code HCBT_CREATEWND, wParam: the window, lParam: its
// CBT_CREATEWND), so that it may subclass the window from the start; its answer is not looked at.
// Only hooks of the calling thread exist: a back end never runs a procedure, so a hook on another
// thread or all of them would see nothing.

#include "platform/ui/WindowTypes.h"

struct HHOOK__;
using HHOOK = HHOOK__*;
using HOOKPROC = LRESULT (*)(int code, WPARAM wParam, LPARAM lParam);

inline constexpr int WH_KEYBOARD = 2;
inline constexpr int WH_GETMESSAGE = 3;
inline constexpr int WH_CBT = 5;
inline constexpr int HC_ACTION = 0;
inline constexpr int HCBT_CREATEWND = 3;

struct CREATESTRUCT;

struct CBT_CREATEWND {
    CREATESTRUCT* lpcs = nullptr;
};

inline constexpr DWORD ERROR_INVALID_HOOK_HANDLE = 1404;
inline constexpr DWORD ERROR_INVALID_HOOK_FILTER = 1426;

// The module is not looked at. Null with ERROR_INVALID_HOOK_FILTER for another kind,
// ERROR_INVALID_PARAMETER without a procedure or for a thread other than the calling one (0, all
// threads, too).
HHOOK SetWindowsHookExW(int kind, HOOKPROC procedure, HINSTANCE module, DWORD threadId);
// From inside the hook too: the chain that runs goes on past it. FALSE with
// ERROR_INVALID_HOOK_HANDLE for a hook that is not one of the calling thread's.
BOOL UnhookWindowsHookEx(HHOOK hook);
// The next hook of the chain after the one given, or 0 at its end.
LRESULT CallNextHookEx(HHOOK hook, int code, WPARAM wParam, LPARAM lParam);

// Runs the calling thread's chain of the kind; 0 when it has none.
LRESULT CallHooks(int kind, int code, WPARAM wParam, LPARAM lParam);
