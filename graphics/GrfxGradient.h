#pragma once
// The banded linear gradient that the drawing context and the gradient fills of plain contexts share:
// as many bands as the largest step of red, green or blue between the colours, each filled in one
// colour, the last strip in the final colour.

#include "platform/win/BaseTypes.h"

#include <functional>

inline constexpr int GRADIENT_LEFT_TO_RIGHT = 0;
inline constexpr int GRADIENT_RIGHT_TO_LEFT = 1;
inline constexpr int GRADIENT_BOTTOM_TO_TOP = 2;

// Fills the bands of the rectangle, which must not be empty, through fill; the length (-1 for the
// rectangle's extent along the direction) spreads the steps. Colours without a step between their
// red, green and blue (equal ones, or ones that differ only in the top byte) fill the rectangle once
// with `to`. Another direction fills nothing. The last colour used.
COLORREF FillGradientBands(const RECT& rect, COLORREF from, COLORREF to, int direction, int length,
    const std::function<void(const RECT& band, COLORREF colour)>& fill);
