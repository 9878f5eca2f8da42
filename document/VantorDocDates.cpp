#include "document/VantorDocDates.h"

namespace {

// Set once at start-up, before any document exists.
constinit CVantorDocDates g_documentDates;

}  // namespace

void SetDocumentDates(const CVantorDocDates& dates)
{
    g_documentDates = dates;
}

const CVantorDocDates& GetDocumentDates()
{
    return g_documentDates;
}
