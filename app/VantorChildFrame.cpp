#include "app/VantorChildFrame.h"

IMPLEMENT_DYNCREATE(CVantorChildFrame, CMDIChildWnd)
