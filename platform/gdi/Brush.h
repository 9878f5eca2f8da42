#pragma once
// Brushes: a solid colour, or the hollow brush that paints nothing. A brush never changes once
// made, so any thread may use it.

#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"

#include <memory>
#include <optional>

class Brush final : public GdiObject {
public:
    // No colour: the hollow brush.
    Brush(std::optional<COLORREF> colour, bool stock);

    GdiObjectKind Kind() const override { return GdiObjectKind::Brush; }
    std::optional<COLORREF> Colour() const { return m_colour; }

    // The brush of a handle, or of a system colour given as its index + 1, as window classes and
    // FillRect take it; null for neither.
    static std::shared_ptr<const Brush> Resolve(HBRUSH brush);

private:
    const std::optional<COLORREF> m_colour;
};

// Null with the last error set when the table is full.
HBRUSH CreateSolidBrush(COLORREF colour);
