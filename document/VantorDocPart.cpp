/*
 * Keeps one program-wide set of part factories; setting it replaces all three pointers, null ones
 * included.
 */
#include "document/VantorDocPart.h"

namespace {

constinit CVantorDocPartFactories g_docPartFactories;

}  // namespace

void SetDocPartFactories(const CVantorDocPartFactories& factories)
{
    g_docPartFactories = factories;
}

const CVantorDocPartFactories& GetDocPartFactories()
{
    return g_docPartFactories;
}
