/*
 * Defines the plain values passed between the layer's classes, and the status base that those
 * classes inherit. Whole-unit points and rectangles convert implicitly to their fractional forms,
 * so one fractional implementation can serve both. Colours are a single packed number with alpha
 * in the top byte. A failing method passes its status through Keep, which both returns it and
 * stores it for GetLastStatus.
 */
#pragma once
// The values that the anti-aliased drawing layer (the Gdiplus namespace, drawn by cairo) speaks in:
// status codes, straight 0xAARRGGBB colours, points and rectangles in whole and fractional units,
// and the modes its calls take.

#include "platform/win/BaseTypes.h"

#include <cstdint>

namespace Gdiplus {

using REAL = float;
using ARGB = std::uint32_t;

enum Status {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
};

// Remembers the last status of an object's calls, as every object of the layer does.
class StatusKeeper {
public:
    // Reading resets the status to Ok, so a second call in a row returns Ok.
    Status GetLastStatus() const
    {
        const Status last = m_last;
        m_last = Ok;
        return last;
    }

protected:
    // Ok does not overwrite an earlier failure: after InvalidParameter and then a successful call,
    // GetLastStatus still returns InvalidParameter. A later failure does replace it.
    Status Keep(Status status) const
    {
        if (status != Ok)
            m_last = status;
        return status;
    }

private:
    // Mutable so that const methods can record a failure and GetLastStatus can clear it. Copying
    // an object copies its pending status as well.
    mutable Status m_last = Ok;
};

class Color {
public:
    enum : ARGB { AlphaShift = 24, RedShift = 16, GreenShift = 8, BlueShift = 0 };

    constexpr Color() = default;
    // Implicit, so a plain number serves as a colour. Its top byte is the alpha: 0x00123456 is
    // fully transparent, not opaque.
    constexpr Color(ARGB argb)
        : m_argb(argb)
    {
    }
    constexpr Color(BYTE r, BYTE g, BYTE b)
        : m_argb(MakeARGB(255, r, g, b))
    {
    }
    constexpr Color(BYTE a, BYTE r, BYTE g, BYTE b)
        : m_argb(MakeARGB(a, r, g, b))
    {
    }

    static constexpr ARGB MakeARGB(BYTE a, BYTE r, BYTE g, BYTE b)
    {
        // Each byte is widened to the unsigned ARGB before shifting, since a BYTE would promote to
        // a signed int, which 255 shifted by 24 does not fit. Alpha 255 with 0x12, 0x34, 0x56
        // gives 0xFF123456.
        return (ARGB{a} << AlphaShift) | (ARGB{r} << RedShift) | (ARGB{g} << GreenShift) | ARGB{b};
    }

    // The cast drops everything above the low eight bits, so no mask is needed here or in the
    // getters below.
    constexpr BYTE GetA() const { return static_cast<BYTE>(m_argb >> AlphaShift); }
    constexpr BYTE GetR() const { return static_cast<BYTE>(m_argb >> RedShift); }
    constexpr BYTE GetG() const { return static_cast<BYTE>(m_argb >> GreenShift); }
    constexpr BYTE GetB() const { return static_cast<BYTE>(m_argb >> BlueShift); }
    constexpr ARGB GetValue() const { return m_argb; }
    void SetValue(ARGB argb) { m_argb = argb; }
    // Alpha 255 and the colour's bytes.
    void SetFromCOLORREF(COLORREF colour) { m_argb = MakeARGB(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)); }
    // Loses the alpha and reverses the byte order, since a COLORREF holds red lowest: 0xFF123456
    // becomes 0x00563412.
    constexpr COLORREF ToCOLORREF() const { return RGB(GetR(), GetG(), GetB()); }

    // Compares the packed value, so colours that differ only in alpha are unequal.
    friend constexpr bool operator==(Color, Color) = default;

private:
    // Opaque black, not transparent.
    ARGB m_argb = 0xFF000000;
};

struct Point {
    INT X = 0;
    INT Y = 0;
    Point() = default;
    Point(INT x, INT y)
        : X(x)
        , Y(y)
    {
    }
};

struct PointF {
    REAL X = 0;
    REAL Y = 0;
    PointF() = default;
    PointF(REAL x, REAL y)
        : X(x)
        , Y(y)
    {
    }
    // A float holds whole numbers exactly only up to 16777216; larger coordinates may be rounded.
    PointF(const Point& point)
        : X(static_cast<REAL>(point.X))
        , Y(static_cast<REAL>(point.Y))
    {
    }
};

struct SizeF {
    REAL Width = 0;
    REAL Height = 0;
};

struct Rect {
    INT X = 0;
    INT Y = 0;
    INT Width = 0;
    INT Height = 0;

    Rect() = default;
    Rect(INT x, INT y, INT width, INT height)
        : X(x)
        , Y(y)
        , Width(width)
        , Height(height)
    {
    }
    INT GetLeft() const { return X; }
    INT GetTop() const { return Y; }
    // The edge just past the last column: X 10 with Width 5 covers columns 10 to 14 and gives 15.
    // The sum is not checked for overflow, so coordinates must stay well inside INT's range.
    INT GetRight() const { return X + Width; }
    INT GetBottom() const { return Y + Height; }
    // A negative size counts as empty; nothing here swaps the edges to make it positive.
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
};

struct RectF {
    REAL X = 0;
    REAL Y = 0;
    REAL Width = 0;
    REAL Height = 0;

    RectF() = default;
    RectF(REAL x, REAL y, REAL width, REAL height)
        : X(x)
        , Y(y)
        , Width(width)
        , Height(height)
    {
    }
    RectF(const Rect& rect)
        : X(static_cast<REAL>(rect.X))
        , Y(static_cast<REAL>(rect.Y))
        , Width(static_cast<REAL>(rect.Width))
        , Height(static_cast<REAL>(rect.Height))
    {
    }

    REAL GetLeft() const { return X; }
    REAL GetTop() const { return Y; }
    REAL GetRight() const { return X + Width; }
    REAL GetBottom() const { return Y + Height; }
    bool IsEmptyArea() const { return Width <= 0 || Height <= 0; }
};

enum SmoothingMode {
    SmoothingModeInvalid = -1,
    SmoothingModeDefault = 0,
    SmoothingModeHighSpeed = 1,
    SmoothingModeHighQuality = 2,
    SmoothingModeNone = 3,
    SmoothingModeAntiAlias = 4,
};

enum TextRenderingHint {
    TextRenderingHintSystemDefault = 0,
    TextRenderingHintSingleBitPerPixelGridFit = 1,
    TextRenderingHintSingleBitPerPixel = 2,
    TextRenderingHintAntiAliasGridFit = 3,
    TextRenderingHintAntiAlias = 4,
    TextRenderingHintClearTypeGridFit = 5,
};

enum CompositingMode { CompositingModeSourceOver = 0, CompositingModeSourceCopy = 1 };

// Matrix multiplication depends on order: a prepended transform acts on points before the existing
// one, an appended transform after it.
enum MatrixOrder { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };

enum CombineMode {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

enum FillMode { FillModeAlternate = 0, FillModeWinding = 1 };

enum Unit {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};

using PixelFormat = INT;
inline constexpr PixelFormat PixelFormat32bppRGB = 0x00022009;
inline constexpr PixelFormat PixelFormat32bppARGB = 0x0026200A;
inline constexpr PixelFormat PixelFormat32bppPARGB = 0x000E200B;

// Separate bits, so that reading and writing can be asked for together as 3.
enum ImageLockMode { ImageLockModeRead = 1, ImageLockModeWrite = 2, ImageLockModeUserInputBuf = 4 };

struct BitmapData {
    UINT Width = 0;
    UINT Height = 0;
    INT Stride = 0;
    // Declared as INT because the member takes the name of the alias, which it hides inside this
    // struct.
    INT PixelFormat = 0;  // a PixelFormat
    void* Scan0 = nullptr;
    UINT_PTR Reserved = 0;
};

// Applied to a straight colour as the row vector (r, g, b, a, 1), each channel from 0 to 1.
struct ColorMatrix {
    // The row is the input channel and the column the output, so m[4][0] = 0.5 adds a half to red
    // whatever the colour. The default is all zeros, not the identity: it turns each colour into
    // transparent black, so the diagonal must be set to keep colours unchanged.
    REAL m[5][5] = {};
};

enum ColorMatrixFlags { ColorMatrixFlagsDefault = 0 };
enum ColorAdjustType { ColorAdjustTypeDefault = 0, ColorAdjustTypeBitmap = 1 };

}  // namespace Gdiplus
