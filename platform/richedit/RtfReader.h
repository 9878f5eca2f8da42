#pragma once
// Reads RTF into formatted text: the fonts and colours of its tables, paragraphs with their
// alignment, direction, indents and spacing, characters with their face, size, effects and
// colours, in the document's code page or their font's, or as \u characters, and PNG pictures
// (\pict with \pngblip, also inside \shppict) as embedded objects. Destinations it does not show (\*, the document's
// information, style sheet, headers, pictures of other kinds) are left out, as are control words it
// does not know; an object is read through its result.
//
// An RTF file is outside input: nesting deeper than kMostDepth, a control word longer than
// kLongestWord, a number beyond 32 bits, or an end before the last group closes stops the read with
// what came before it kept. A picture of more than kLargestPicture bytes, or one that does not decode,
// is left out and the text goes on. Input that does not start as RTF is read as text in code page
// 1252.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/richedit/RichText.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

class RtfReader {
public:
    static constexpr int kMostDepth = 256;
    static constexpr std::size_t kLongestWord = 32;
    static constexpr std::size_t kLargestPicture = std::size_t{64} << 20;
    // The largest size a picture is shown at, in twips each way.
    static constexpr LONG kLargestGoal = 100 * 1440;

    // The object of a picture read, shown at the size (HIMETRIC; 0 by 0 when the RTF gives none);
    // null leaves the picture out.
    using PictureMaker = std::function<std::shared_ptr<const RichPicture>(const ArgbImage& image, SIZEL size)>;

    struct Result {
        RichFragment fragment;
        bool complete = true;  // false: stopped by one of the limits or cut short
    };

    // Text without a format of its own takes the given one, which \plain goes back to; \pard goes
    // back to a left-to-right paragraph without indents.
    // Without a maker, pictures are left out.
    static Result Read(std::string_view rtf, const RichCharFormat& format, const PictureMaker& pictures = {});
};
