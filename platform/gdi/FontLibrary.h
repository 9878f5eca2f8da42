#pragma once
// Where text finds its fonts: one fontconfig configuration for the process, holding the stand-ins'
// folders (which their packages install outside fontconfig's own) and, in normal runs, the system's
// fonts; and a pango context per thread over it, since pango's objects belong to one thread. Every
// context renders alike: grey antialiasing, slight hinting, metrics hinted to whole pixels.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

using PangoContext = struct _PangoContext;
using PangoFont = struct _PangoFont;
using PangoFontDescription = struct _PangoFontDescription;

// A reference to a GLib object, given back when it goes.
struct GObjectUnref {
    void operator()(void* object) const;
};
template <class Object>
using GObjectRef = std::unique_ptr<Object, GObjectUnref>;

class FontLibrary {
public:
    // Only the stand-ins' folders, without the system's fonts: what tests measure with. Called before
    // any text is measured or drawn; later calls change nothing.
    static void UsePrivateFonts();
    static bool PrivateFonts();

    // The calling thread's context of that base direction.
    static PangoContext* ThreadContext(bool rightToLeft);
    // The font that draws the description's first family that is present, of the calling thread.
    static GObjectRef<PangoFont> Load(const PangoFontDescription* description);
    // The installed families, the stand-ins' files included, sorted; listed once.
    static const std::vector<std::string>& Families();
    // Whether a family of that name (its case ignored) is installed.
    static bool HasFamily(std::string_view family);
};
