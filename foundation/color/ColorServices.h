#pragma once
// What colours take from the layers above the foundation: the theme colour table of the window framework
// and the channel mix of the graphics layer. Start-up installs both before any colour is read, and
// nothing changes them afterwards; tests install small ones of their own. Until then a colour of a
// theme slot reads as its own value and a mix leaves a colour as it was.

#include "platform/win/BaseTypes.h"

struct CDataColorServices {
    COLORREF (*getThemeColor)(int slot, int theme) = nullptr;  // theme 0: the current theme
    COLORREF (*blendColor)(COLORREF from, COLORREF to, int percent) = nullptr;
};

void SetDataColorServices(const CDataColorServices& services);
const CDataColorServices& GetDataColorServices();
