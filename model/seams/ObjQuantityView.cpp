/*
 * Keeps one lookup for all threads and calls it afresh on each request, caching nothing.
 */
#include "model/seams/ObjQuantityView.h"

namespace {

CObjQuantityViewLookup g_quantityViewLookup = nullptr;

}  // namespace

void SetQuantityViewLookup(CObjQuantityViewLookup lookup)
{
    g_quantityViewLookup = lookup;
}

CObjQuantityView* GetCurrentQuantityView()
{
    return g_quantityViewLookup != nullptr ? g_quantityViewLookup() : nullptr;
}
