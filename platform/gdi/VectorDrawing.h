#pragma once
// Drawings kept as cairo scripts, so that a page holds its anti-aliased shapes as paths and its text
// as glyphs of the fonts it used. A writer belongs to one recording and a reader to one playing of
// it: the script of each drawing leans on what the writer wrote before (each font is written once),
// so a reader takes the drawings in the order they were written.

#include "platform/gdi/CairoOwners.h"

#include <cairo.h>

#include <cstddef>
#include <functional>
#include <span>
#include <vector>

struct _cairo_script_interpreter;

class VectorDrawingWriter {
public:
    VectorDrawingWriter();
    ~VectorDrawingWriter();
    VectorDrawingWriter(const VectorDrawingWriter&) = delete;
    VectorDrawingWriter& operator=(const VectorDrawingWriter&) = delete;

    // The script of what paint draws on a transparent area of the size.
    std::vector<std::byte> Draw(int width, int height, const std::function<void(cairo_t*)>& paint);

private:
    static cairo_status_t Write(void* closure, const unsigned char* data, unsigned int length);

    // Made before the device, which writes as soon as it is made.
    std::vector<std::byte> m_written;
    cairo_device_t* const m_device;
};

class VectorDrawingReader {
public:
    VectorDrawingReader() = default;
    ~VectorDrawingReader();
    VectorDrawingReader(const VectorDrawingReader&) = delete;
    VectorDrawingReader& operator=(const VectorDrawingReader&) = delete;

    // The drawing of the next script as a recording surface of its area; null for a script that
    // does not run.
    CairoSurface Read(std::span<const std::byte> script);

private:
    static cairo_surface_t* MakeSurface(void* closure, cairo_content_t content, double width, double height, long uid);

    // Made at the first script, as most playings have none.
    _cairo_script_interpreter* m_interpreter = nullptr;
    CairoSurface m_drawn;
};
