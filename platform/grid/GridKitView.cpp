/*
 * Defines the view's runtime class, by which it is recognised at run time.
 */
#include "platform/grid/GridKitView.h"

IMPLEMENT_DYNAMIC(CGXView, CView)
