#pragma once
// A printed page drawn into pixels by the cairo player, on white, at a resolution of its own: what
// the XPS pages show and what a preview draws.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/print/PrintDocument.h"

// Null pixels for a page too large to hold at that resolution.
ArgbImage PageImage(const PrintDocument& document, const PrintDocument::Page& page, int dotsPerInch);
