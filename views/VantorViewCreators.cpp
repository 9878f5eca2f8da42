/*
 * Keeps one atomic pointer to the makers' record and swaps null for an empty record, so the getter
 * always has one to return.
 */
#include "views/VantorViewCreators.h"

#include <atomic>

namespace {

constinit const CVantorViewCreators kNoCreators{};
std::atomic<const CVantorViewCreators*> g_creators{&kNoCreators};

}  // namespace

void SetVantorViewCreators(const CVantorViewCreators* creators)
{
    g_creators.store(creators != nullptr ? creators : &kNoCreators);
}

const CVantorViewCreators& GetVantorViewCreators()
{
    return *g_creators.load();
}
