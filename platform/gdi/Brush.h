#pragma once
// Brushes: a solid colour, a pattern of pixels repeated from the context's (0, 0), or the hollow
// brush that paints nothing. A brush never changes once made, so any thread may use it.

#include "platform/gdi/handles/GdiObject.h"
#include "platform/gdi/handles/GdiTypes.h"
#include "platform/gdi/pixels/PixelImage.h"

#include <cstdint>
#include <memory>
#include <optional>

inline constexpr UINT BS_SOLID = 0;
inline constexpr UINT BS_NULL = 1;
inline constexpr UINT BS_PATTERN = 3;

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    ULONG_PTR lbHatch = 0;
};

class Brush final : public GdiObject {
public:
    // No colour: the hollow brush.
    Brush(std::optional<COLORREF> colour, bool stock);
    // The pattern must have pixels.
    explicit Brush(PixelImage pattern);

    GdiObjectKind Kind() const override { return GdiObjectKind::Brush; }
    int Describe(int size, void* out) const override;

    bool Paints() const { return m_colour || m_pattern.Width() > 0; }
    // Only for a solid brush.
    std::optional<COLORREF> Colour() const { return m_colour; }
    // Only for a pattern brush; no pixels otherwise.
    const PixelImage& Pattern() const { return m_pattern; }
    // The pixel that the brush puts at the point of the context; only for a brush that paints.
    std::uint32_t PixelAt(int x, int y) const;

    // The brush of a handle, or of a system colour given as its index + 1, as window classes and
    // FillRect take it; null for neither.
    static std::shared_ptr<const Brush> Resolve(HBRUSH brush);

private:
    const std::optional<COLORREF> m_colour;
    const PixelImage m_pattern;
};

// Null with the last error set when the table is full.
HBRUSH CreateSolidBrush(COLORREF colour);
// A brush of a copy of the bitmap's pixels, so the bitmap may go; null for a handle that is not a
// bitmap.
HBRUSH CreatePatternBrush(HBITMAP bitmap);
