#include "document/VantorDocView.h"

IMPLEMENT_DYNCREATE(CVantorDocView, CDocument)
