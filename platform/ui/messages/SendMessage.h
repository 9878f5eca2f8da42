#pragma once
// Sending: for a window of the calling thread the window procedure runs at once; for another
// thread's window the caller waits until that thread serves the message. While it waits it serves
// what is sent to its own thread, so two threads that send to each other never deadlock. A send to
// a window that has gone, or whose thread ends before serving it, gives 0 with
// ERROR_INVALID_WINDOW_HANDLE.

#include "platform/ui/WindowTypes.h"

class MessageQueue;

inline constexpr UINT SMTO_NORMAL = 0x0000;
inline constexpr UINT SMTO_BLOCK = 0x0001;

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Nonzero when the message was served, its result in *result. After the time (in milliseconds)
// the caller stops waiting (0, ERROR_TIMEOUT), though the message is still served later; with
// SMTO_BLOCK it serves nothing sent to its own thread meanwhile.
LRESULT SendMessageTimeout(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT flags, UINT timeout,
    DWORD_PTR* result);

// Runs the procedures of every message waiting to be sent to the thread of the queue, which must
// be the calling thread's; the thread's last error is kept.
void ServeSentMessages(MessageQueue& queue);
