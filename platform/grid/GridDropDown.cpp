/*
 * Keeps one process-wide flag in an atomic, so that readers need no lock.
 */
#include "platform/grid/GridDropDown.h"

#include <atomic>

namespace {

std::atomic<bool> g_gridDropDownOpen{false};

}  // namespace

void SetGridDropDownOpen(bool open)
{
    g_gridDropDownOpen.store(open);
}

bool IsGridDropDownOpen()
{
    return g_gridDropDownOpen.load();
}
