#include "model/seams/ObjTreeDocument.h"

namespace {

CObjTreeDocumentLookup g_lookup = nullptr;

}  // namespace

void SetTreeDocumentLookup(CObjTreeDocumentLookup lookup)
{
    g_lookup = lookup;
}

CObjTreeDocument* GetCurrentTreeDocument()
{
    return g_lookup != nullptr ? g_lookup() : nullptr;
}
