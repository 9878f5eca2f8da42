#include "model/seams/ObjQuantityView.h"

namespace {

CObjQuantityViewLookup g_lookup = nullptr;

}  // namespace

void SetQuantityViewLookup(CObjQuantityViewLookup lookup)
{
    g_lookup = lookup;
}

CObjQuantityView* GetCurrentQuantityView()
{
    return g_lookup != nullptr ? g_lookup() : nullptr;
}
