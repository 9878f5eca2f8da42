/*
 * Keeps the current dialog record behind an atomic pointer that is never null: a record of null
 * functions replaces null.
 */
#include "views/VantorLaterDialogs.h"

#include <atomic>

namespace {

constinit const CVantorLaterDialogs kNoDialogs{};
std::atomic<const CVantorLaterDialogs*> g_dialogs{&kNoDialogs};

}  // namespace

void SetVantorLaterDialogs(const CVantorLaterDialogs* dialogs)
{
    g_dialogs.store(dialogs != nullptr ? dialogs : &kNoDialogs);
}

const CVantorLaterDialogs& GetVantorLaterDialogs()
{
    return *g_dialogs.load();
}
