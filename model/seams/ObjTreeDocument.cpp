/*
 * Forwards each request to the installed lookup, and yields null while there is none.
 */
#include "model/seams/ObjTreeDocument.h"

namespace {

CObjTreeDocumentLookup g_treeDocumentLookup = nullptr;

}  // namespace

void SetTreeDocumentLookup(CObjTreeDocumentLookup lookup)
{
    g_treeDocumentLookup = lookup;
}

CObjTreeDocument* GetCurrentTreeDocument()
{
    return g_treeDocumentLookup != nullptr ? g_treeDocumentLookup() : nullptr;
}
