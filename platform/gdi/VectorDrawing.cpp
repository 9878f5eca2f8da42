/*
 * Turns cairo painting into binary script bytes and plays such bytes back into recording surfaces.
 * The writer keeps one script device whose stream callback gathers output in m_written, from where
 * Draw takes it. The reader keeps one interpreter whose surface hook leaves the drawing in m_drawn
 * for Read to hand over.
 */
#include "platform/gdi/VectorDrawing.h"

#include <cairo-script-interpreter.h>
#include <cairo-script.h>

#include <climits>
#include <utility>

VectorDrawingWriter::VectorDrawingWriter()
    : m_device(cairo_script_create_for_stream(&VectorDrawingWriter::Write, this))
{
    cairo_script_set_mode(m_device, CAIRO_SCRIPT_MODE_BINARY);
}

VectorDrawingWriter::~VectorDrawingWriter()
{
    // Finishing may still call Write; m_written is alive then, as members are destroyed after this
    // body.
    cairo_device_finish(m_device);
    cairo_device_destroy(m_device);
}

cairo_status_t VectorDrawingWriter::Write(void* closure, const unsigned char* data, unsigned int length)
{
    auto& written = static_cast<VectorDrawingWriter*>(closure)->m_written;
    const auto* const bytes = reinterpret_cast<const std::byte*>(data);
    written.insert(written.end(), bytes, bytes + length);
    return CAIRO_STATUS_SUCCESS;
}

std::vector<std::byte> VectorDrawingWriter::Draw(int width, int height, const std::function<void(cairo_t*)>& paint)
{
    cairo_surface_t* const surface = cairo_script_surface_create(m_device, CAIRO_CONTENT_COLOR_ALPHA, width, height);
    cairo_t* const cairo = cairo_create(surface);
    paint(cairo);
    cairo_destroy(cairo);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
    // The device buffers its output, so it is flushed before the bytes are taken; the swap then
    // leaves m_written empty for the next drawing.
    cairo_device_flush(m_device);
    std::vector<std::byte> script;
    script.swap(m_written);
    return script;
}

VectorDrawingReader::~VectorDrawingReader()
{
    if (!m_interpreter)
        return;
    cairo_script_interpreter_finish(m_interpreter);
    cairo_script_interpreter_destroy(m_interpreter);
}

cairo_surface_t* VectorDrawingReader::MakeSurface(
    void* closure, cairo_content_t content, double width, double height, long /*uid*/)
{
    const cairo_rectangle_t extents{0, 0, width, height};
    cairo_surface_t* const surface = cairo_recording_surface_create(content, &extents);
    // The extra reference is the reader's own; the one returned goes to the interpreter. If a
    // script makes several surfaces, the last is kept.
    static_cast<VectorDrawingReader*>(closure)->m_drawn.reset(cairo_surface_reference(surface));
    return surface;
}

CairoSurface VectorDrawingReader::Read(std::span<const std::byte> script)
{
    m_drawn.reset();
    // The interpreter takes the length as an int, hence the upper limit.
    if (script.empty() || script.size() > INT_MAX)
        return nullptr;
    if (!m_interpreter) {
        m_interpreter = cairo_script_interpreter_create();
        cairo_script_interpreter_hooks_t hooks{};
        hooks.closure = this;
        hooks.surface_create = &VectorDrawingReader::MakeSurface;
        cairo_script_interpreter_install_hooks(m_interpreter, &hooks);
    }
    const cairo_status_t status = cairo_script_interpreter_feed_string(
        m_interpreter, reinterpret_cast<const char*>(script.data()), static_cast<int>(script.size()));
    if (status != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return std::move(m_drawn);
}
