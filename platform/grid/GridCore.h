#pragma once
// The grid kit's grid core, which a grid view carries and the lists derive from: cells and styles
// (CGXGridCoreStyles), sizes and geometry (CGXGridCoreGeometry), the selection and the current
// cell (CGXGridCoreSelection), the user's selection by mouse and keys (CGXGridCoreUserSelection).
// A grid replaces or extends the virtual operations of each layer.

#include "platform/grid/GridCoreUserSelection.h"

class CGXGridCore : public CGXGridCoreUserSelection {};
