#pragma once
// Writes formatted text as RTF that RtfReader reads back alike: code page 1252 with \u for the
// characters outside it (and for all beyond ASCII in a font of a character set of its own), the table of the fonts its runs use and of their colours, and each
// paragraph's format after \pard, the runs in groups of their own, and each embedded object as a PNG
// picture (\pict with \pngblip) of its own pixels at its size; an object that cannot be drawn is
// left out.

#include "platform/richedit/RichText.h"

#include <string>

class RtfWriter {
public:
    static std::string Write(const RichFragment& fragment);
};
