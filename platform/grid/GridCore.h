#pragma once
// The grid kit's grid core, which a grid view carries and the lists derive from: cells and styles
// (CGXGridCoreStyles), sizes and geometry (CGXGridCoreGeometry). A grid replaces or extends the
// virtual operations of each layer.

#include "platform/grid/GridCoreGeometry.h"

class CGXGridCore : public CGXGridCoreGeometry {};
