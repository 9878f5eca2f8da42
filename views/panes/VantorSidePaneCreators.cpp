/*
 * Holds the side pane's makers behind an atomic pointer that falls back to an empty static record,
 * so unset makers read as null.
 */
#include "views/panes/VantorSidePaneCreators.h"

#include <atomic>

namespace {

constinit const CVantorSidePaneCreators kNoCreators{};
std::atomic<const CVantorSidePaneCreators*> g_creators{&kNoCreators};

}  // namespace

void SetVantorSidePaneCreators(const CVantorSidePaneCreators* creators)
{
    g_creators.store(creators != nullptr ? creators : &kNoCreators);
}

const CVantorSidePaneCreators& GetVantorSidePaneCreators()
{
    return *g_creators.load();
}
