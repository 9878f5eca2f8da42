/*
 * Keeps one maker function for the whole program and calls it for each sample grid asked for, if
 * one is installed.
 */
#include "options/dialog/OptContentsSample.h"

namespace {

COptContentsSampleMaker g_contentsSampleMaker = nullptr;

}  // namespace

void SetOptContentsSampleMaker(COptContentsSampleMaker maker)
{
    g_contentsSampleMaker = maker;
}

std::unique_ptr<COptContentsSample> MakeOptContentsSample(COptContentsSample::COwner& owner)
{
    return g_contentsSampleMaker != nullptr ? g_contentsSampleMaker(owner) : nullptr;
}
