/*
 * Keeps one atomic pointer to the current makers' record, with an empty static record for null, so
 * the getter needs no check.
 */
#include "views/panes/VantorPaneCreators.h"

#include <atomic>

namespace {

constinit const CVantorPaneCreators kNoCreators{};
std::atomic<const CVantorPaneCreators*> g_creators{&kNoCreators};

}  // namespace

void SetVantorPaneCreators(const CVantorPaneCreators* creators)
{
    g_creators.store(creators != nullptr ? creators : &kNoCreators);
}

const CVantorPaneCreators& GetVantorPaneCreators()
{
    return *g_creators.load();
}
