/*
 * Keeps the installed factory and makes a document's print sets with it.
 */
#include "options/OptPrintSets.h"

#include <atomic>

namespace {

std::atomic<COptPrintSetsFactory> g_factory{nullptr};

}  // namespace

void SetOptPrintSetsFactory(COptPrintSetsFactory factory)
{
    g_factory = factory;
}

std::unique_ptr<COptPrintSets> MakeOptPrintSets(CVantorDoc* document)
{
    // Read once, so the null test and the call use the same pointer.
    const COptPrintSetsFactory factory = g_factory;
    return factory != nullptr ? factory(document) : nullptr;
}
