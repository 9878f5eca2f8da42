#pragma once
// What draws a font: the families that pango draws it with, at a size in pixels, and the metrics that
// GDI reports for it. A face name may be a comma-separated list, of which the first installed face
// counts; a face that is not installed draws with the stand-in of Tahoma, which is what GDI maps a
// missing face to. Made once per font and shared by every thread; pango's own fonts are each
// thread's (FontLibrary.h).

#include "platform/gdi/Font.h"
#include "platform/gdi/FontLibrary.h"
#include "platform/gdi/TextMetrics.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ResolvedFont {
public:
    explicit ResolvedFont(const LOGFONTW& description);
    ~ResolvedFont();
    ResolvedFont(const ResolvedFont&) = delete;
    ResolvedFont& operator=(const ResolvedFont&) = delete;

    const PangoFontDescription* PangoDescription() const { return m_pango; }
    // Tells fonts apart that draw differently, for caches of what was measured with them.
    const std::string& Key() const { return m_key; }
    const TEXTMETRICW& Metrics() const { return m_metrics; }
    bool Underlined() const { return m_metrics.tmUnderlined != 0; }
    bool StruckOut() const { return m_metrics.tmStruckOut != 0; }
    // Counter-clockwise, in degrees.
    double Angle() const { return m_angle; }
    // The families whose glyphs count as the face's own: the stand-in and its fallbacks, or an
    // installed face alone; none for a face that is not installed.
    const std::vector<std::string>& CoveringFamilies() const { return m_covering; }
    // The text as the font draws it: a symbol face's codes become the characters that stand in for them.
    std::wstring Displayed(std::wstring_view text) const;

private:
    void Measure(const LOGFONTW& description);

    PangoFontDescription* m_pango = nullptr;
    std::string m_key;
    TEXTMETRICW m_metrics;
    double m_angle = 0;
    std::vector<std::string> m_covering;
    std::wstring m_symbolFace;  // empty for a face that is not a symbol face
};
