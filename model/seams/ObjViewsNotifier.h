#pragma once
// What objects tell the views of the calling thread's document after a change: an operation code of
// WM_APP_THREAD_CALL and the argument slots, each pointing at a variable of the sender. The document
// installs the sender as it starts; it tells every view, one after the other, each view handling the
// call before the next is told, so the variables outlive it. Tests install their own.

#include <initializer_list>

using CObjViewsNotifier = void (*)(int operation, std::initializer_list<void*> slots);

// Null removes the notifier.
void SetViewsNotifier(CObjViewsNotifier notifier);
// Nothing without a notifier.
void NotifyViews(int operation, std::initializer_list<void*> slots);
