#pragma once
// A row's image, held as the plain data an image is made of until the graphics layer draws it: the strip
// (the graphics layer's; the row only points to it), the image's index in the strip and the size class
// it is shown in. The low byte of the option word is the state marker that background image updates
// write; bit 0x100 greys the row's text and bit 0x200 the texts of the rows below it.

#include "platform/win/BaseTypes.h"

class CGrfxImageList;

struct CDataTreeImage {
    CGrfxImageList* imageList = nullptr;  // none: the control's own strip
    int index = -1;                       // -1: no image
    int sizeClass = 0;
    DWORD options = 0;
    bool colorSwatch = false;  // the index is a colour and the size class the swatch's width
    bool tinted = false;       // recoloured while the row's first cell is disabled
};
