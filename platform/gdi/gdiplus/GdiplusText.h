#pragma once
// Text of the anti-aliased layer: families by name (a comma-separated list takes the first installed
// face, as GDI's fonts do), fonts of a size in points or pixels drawn by the same machinery as GDI's
// text, and the format of a layout rectangle.

#include "platform/gdi/gdiplus/GdiplusTypes.h"

#include <memory>
#include <string>

class ResolvedFont;

namespace Gdiplus {

enum FontStyle {
    FontStyleRegular = 0,
    FontStyleBold = 1,
    FontStyleItalic = 2,
    FontStyleBoldItalic = 3,
    FontStyleUnderline = 4,
    FontStyleStrikeout = 8,
};

// Of a fixed type, so that a value out of its range can be refused.
enum StringAlignment : int { StringAlignmentNear = 0, StringAlignmentCenter = 1, StringAlignmentFar = 2 };

enum StringFormatFlags {
    StringFormatFlagsDirectionRightToLeft = 0x0001,
    StringFormatFlagsNoWrap = 0x1000,
    StringFormatFlagsNoClip = 0x4000,
};

class FontFamily : public StatusKeeper {
public:
    FontFamily() = default;
    explicit FontFamily(const WCHAR* name);

    const std::wstring& Name() const { return m_name; }
    bool IsAvailable() const { return !m_name.empty(); }

private:
    std::wstring m_name;
};

class Font : public StatusKeeper {
public:
    // Points count 96 pixels an inch.
    Font(const FontFamily* family, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    Font(const WCHAR* familyName, REAL emSize, INT style = FontStyleRegular, Unit unit = UnitPoint);
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    REAL GetSize() const { return m_emSize; }
    Unit GetUnit() const { return m_unit; }
    INT GetStyle() const { return m_style; }
    bool IsAvailable() const { return m_resolved != nullptr; }
    // The em height in whole pixels that the font draws at.
    INT PixelSize() const { return m_pixels; }
    // What draws and measures it; the font must be available.
    const ResolvedFont& Resolved() const { return *m_resolved; }

private:
    REAL m_emSize;
    INT m_style;
    Unit m_unit;
    INT m_pixels = 0;
    std::unique_ptr<ResolvedFont> m_resolved;
};

class StringFormat : public StatusKeeper {
public:
    explicit StringFormat(INT flags = 0)
        : m_flags(flags)
    {
    }

    INT GetFormatFlags() const { return m_flags; }
    Status SetFormatFlags(INT flags);
    StringAlignment GetAlignment() const { return m_alignment; }
    Status SetAlignment(StringAlignment alignment);
    StringAlignment GetLineAlignment() const { return m_lineAlignment; }
    Status SetLineAlignment(StringAlignment alignment);

private:
    INT m_flags;
    StringAlignment m_alignment = StringAlignmentNear;
    StringAlignment m_lineAlignment = StringAlignmentNear;
};

}  // namespace Gdiplus
