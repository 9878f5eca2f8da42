/*
 * Defines the process-wide popup flag, which starts out false.
 */
#include "controls/PopupTransition.h"

constinit std::atomic<bool> g_bPopupTransition = false;
