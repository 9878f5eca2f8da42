#pragma once
// One playing of a recorded page onto a cairo context, whose user space the caller has set to the
// recording device's pixels: shapes become cairo paths, bitmaps image patterns and text pango's
// glyphs, so that a vector surface keeps lines as lines and text as text. The records are checked as
// the raster player checks them; one that is not whole, names an object the page never made, or
// asks for what a page cannot hold is skipped and counted.

#include "platform/gdi/DcMapping.h"
#include "platform/gdi/DcState.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/VectorDrawing.h"

#include <cairo.h>

#include <memory>
#include <vector>

class Brush;
class Font;
class GdiObject;
class Metafile;
class Pen;

class CairoPagePlayer {
public:
    CairoPagePlayer(cairo_t* cairo, const Metafile& page);
    CairoPagePlayer(const CairoPagePlayer&) = delete;
    CairoPagePlayer& operator=(const CairoPagePlayer&) = delete;

    // Plays every record; the cairo context is left as it was found.
    void PlayAll();
    // False for a record that was skipped.
    bool Play(const ENHMETARECORD& record);
    // How many records PlayAll skipped.
    int Skipped() const { return m_skipped; }

private:
    struct State {
        DcMapping mapping;
        std::shared_ptr<const Pen> pen;
        std::shared_ptr<const Brush> brush;
        std::shared_ptr<const Font> font;
        COLORREF textColour = 0;
        COLORREF backColour = 0xFFFFFF;
        int backMode = 2;
        UINT textAlign = 0;
        int fillMode = ALTERNATE;
        POINT position;
    };

    // The page's own device pixels, or its logical units under the state's mapping and layout.
    void UseDevice();
    void UseLogical();
    // A right-to-left layout draws text and bitmaps that keep their orientation, in a box of the
    // width at x, unmirrored: the user space is turned so, drawing from x.
    void Unmirror(double x, double width);
    void SetColour(COLORREF colour);
    // The brush's colour or pattern as the source; false for a hollow brush.
    bool SetBrush(const Brush& brush);
    void StrokeWithPen();
    // The fill mode as cairo's rule; then cairo's path filled with the brush, and cleared.
    void SetFillRule();
    void FillWithBrush();
    // Where a point's pixel lies along the pen's width, from the point.
    double PenCentre() const;
    bool PlayText(const ENHMETARECORD& record);
    bool PlayDib(const ENHMETARECORD& record);
    bool PlayPoints(const ENHMETARECORD& record);
    // Adds the points of a record to cairo's path, shifted by the offset: a figure of their own, or
    // for PolyBezierTo curves from the current position, which the last point becomes.
    void AddFigure(DWORD type, const std::vector<POINT>& points, double offset);
    // Fills the ended path, strokes it or both; false without one.
    bool DrawPath(bool fill, bool stroke);
    bool PlayBlend(const ENHMETARECORD& record);
    // A Graphics's drawing as the paths, glyphs and images its script draws.
    bool PlayVectors(const ENHMETARECORD& record);
    // Rectangles as linear gradients between their corners' colours, triangles as shaded meshes.
    bool PlayGradient(const ENHMETARECORD& record);
    bool PlayClip(const ENHMETARECORD& record);
    bool PlayValue(const ENHMETARECORD& record);
    bool PlayPoint(const ENHMETARECORD& record);
    bool PlayRect(const ENHMETARECORD& record);
    bool MakeObject(const ENHMETARECORD& record);
    std::shared_ptr<const GdiObject> Named(DWORD name) const;
    bool Restore(int level);

    cairo_t* const m_cairo;
    cairo_matrix_t m_device;  // the caller's user space, the recording's device pixels
    const Metafile& m_page;
    const LONG m_width;  // what a right-to-left layout mirrors in
    State m_state;
    std::vector<State> m_saved;
    std::vector<std::shared_ptr<const GdiObject>> m_objects;
    int m_skipped = 0;
    // Fed each drawing kept as vectors in turn.
    VectorDrawingReader m_vectors;
    // While a path is open, lines and polygons add to cairo's current path; once it ends, the path
    // waits there, in device space, to be drawn.
    enum class PathState { None, Open, Ended };
    PathState m_path = PathState::None;
};
