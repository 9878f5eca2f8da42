/*
 * Passes the operation and slots straight to the installed function, returning once it has;
 * otherwise drops them.
 */
#include "model/seams/ObjViewsNotifier.h"

namespace {

CObjViewsNotifier g_notifier = nullptr;

}  // namespace

void SetViewsNotifier(CObjViewsNotifier notifier)
{
    g_notifier = notifier;
}

void NotifyViews(int operation, std::initializer_list<void*> slots)
{
    if (g_notifier != nullptr)
        g_notifier(operation, slots);
}
