#pragma once
// Pens: a line's width in world units and what paints it, a colour or a brush. Lines are solid with
// flat ends and mitred joins.

#include "platform/gdi/gdiplus/GdiplusBrush.h"

#include <memory>

namespace Gdiplus {

class Pen : public StatusKeeper {
public:
    explicit Pen(const Color& color, REAL width = 1);
    explicit Pen(const Brush* brush, REAL width = 1);
    Pen(const Pen& other);
    Pen& operator=(const Pen&) = delete;

    Pen* Clone() const { return new Pen(*this); }
    REAL GetWidth() const { return m_width; }
    Status SetWidth(REAL width);
    Status SetColor(const Color& color);
    Status SetBrush(const Brush* brush);
    // What paints the line.
    const Brush& Painter() const { return *m_brush; }

private:
    std::unique_ptr<Brush> m_brush;
    REAL m_width;
};

}  // namespace Gdiplus
