/*
 * Builds one fontconfig configuration on first use and, for each thread that asks, a pango font
 * map with two contexts over it. ThreadContext and Load go through TheThreadPango, whose
 * constructor calls TheFontConfig; Families lists the same configuration, so what is reported as
 * installed comes from the fonts that drawing can find. The choice between private and system
 * fonts is read when the configuration is made, so UsePrivateFonts has to come before the first of
 * these calls.
 */
#include "platform/gdi/FontLibrary.h"

#include "platform/gdi/FontStandIns.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>
#include <strings.h>

namespace {

std::atomic<bool> g_privateFonts = false;
// Once this is set, UsePrivateFonts leaves g_privateFonts alone, so PrivateFonts goes on telling
// how the configuration was made.
std::atomic<bool> g_fontConfigMade = false;

FcConfig* MakeFontConfig(bool privateFonts)
{
    // FcConfigCreate starts empty, with no system fonts, rules or cache folders; the other call
    // loads the system's configuration along with its fonts.
    FcConfig* const config = privateFonts ? FcConfigCreate() : FcInitLoadConfigAndFonts();
    if (privateFonts) {
        // The system's caches of the folders, and the user's for what they lack.
        static constexpr char caches[] = "<fontconfig><cachedir>/var/cache/fontconfig</cachedir>"
                                         "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(caches), FcFalse);
    }
    // The bold twin of Tahoma draws strokes hardly heavier than its regular face: thickened, its bold
    // text reads as bold, as the face it stands for does.
    static constexpr char heavier[] = "<fontconfig><match target=\"font\"><test name=\"family\"><string>Tahoma</string>"
                                      "</test><test name=\"weight\" compare=\"more_eq\"><const>bold</const></test>"
                                      "<edit name=\"embolden\" mode=\"assign\"><bool>true</bool></edit></match></fontconfig>";
    // A rule for the target "font" edits a font after it has been matched, so it changes how bold
    // Tahoma is drawn and not which file is chosen.
    FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(heavier), FcFalse);
    // The folders join the application's own font set. FcConfigBuildFonts below builds the
    // system's set and leaves this one as it is.
    for (const char* const folder : FontStandInFolders())
        FcConfigAppFontAddDir(config, reinterpret_cast<const FcChar8*>(folder));
    FcConfigBuildFonts(config);
    g_fontConfigMade = true;
    return config;
}

// Made on first use and kept for the process: every thread's font map shares it.
FcConfig* TheFontConfig()
{
    // The language makes other threads wait here while the first one builds, so a single
    // configuration is made.
    static FcConfig* const config = MakeFontConfig(g_privateFonts);
    return config;
}

struct ThreadPango {
    ThreadPango()
        : fontMap(pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT))
    {
        // Set before the contexts are made, so that they find their fonts in this configuration
        // and not in fontconfig's default one.
        pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap), TheFontConfig());
        leftToRight = MakeContext(PANGO_DIRECTION_LTR);
        rightToLeft = MakeContext(PANGO_DIRECTION_RTL);
    }
    ~ThreadPango()
    {
        // The contexts go before the font map that made them. Copying is deleted because two
        // owners would give the same references back twice.
        g_object_unref(rightToLeft);
        g_object_unref(leftToRight);
        g_object_unref(fontMap);
    }
    ThreadPango(const ThreadPango&) = delete;
    ThreadPango& operator=(const ThreadPango&) = delete;

    // A layout lays itself out again when its context changes, so each direction has its own.
    PangoContext* MakeContext(PangoDirection direction) const
    {
        PangoContext* const context = pango_font_map_create_context(fontMap);
        cairo_font_options_t* const options = cairo_font_options_create();
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
        // Pango keeps a copy of the options, so they can be destroyed right after.
        pango_cairo_context_set_font_options(context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(context, TRUE);
        pango_context_set_base_dir(context, direction);
        return context;
    }

    PangoFontMap* fontMap;
    PangoContext* leftToRight = nullptr;
    PangoContext* rightToLeft = nullptr;
};

ThreadPango& TheThreadPango()
{
    // Made at a thread's first call and destroyed when the thread ends; the contexts that
    // ThreadContext lends must not be used after that, nor be unreferenced by the caller.
    thread_local ThreadPango pango;
    return pango;
}

}  // namespace

void GObjectUnref::operator()(void* object) const
{
    g_object_unref(object);
}

void FontLibrary::UsePrivateFonts()
{
    if (!g_fontConfigMade)
        g_privateFonts = true;
}

bool FontLibrary::PrivateFonts()
{
    return g_privateFonts;
}

PangoContext* FontLibrary::ThreadContext(bool rightToLeft)
{
    ThreadPango& pango = TheThreadPango();
    return rightToLeft ? pango.rightToLeft : pango.leftToRight;
}

GObjectRef<PangoFont> FontLibrary::Load(const PangoFontDescription* description)
{
    ThreadPango& pango = TheThreadPango();
    // The reference that pango returns passes to the caller, null if no font loads. Either context
    // would do here, as the two differ only in direction.
    return GObjectRef<PangoFont>(pango_font_map_load_font(pango.fontMap, pango.leftToRight, description));
}

const std::vector<std::string>& FontLibrary::Families()
{
    static const std::vector<std::string> families = [] {
        // The regular and bold files of a family both report its name; the set keeps one and gives
        // the sorted order.
        std::set<std::string> names;
        FcPattern* const pattern = FcPatternCreate();
        FcObjectSet* const objects = FcObjectSetBuild(FC_FAMILY, nullptr);
        FcFontSet* const fonts = FcFontList(TheFontConfig(), pattern, objects);
        for (int index = 0; fonts && index < fonts->nfont; ++index) {
            FcChar8* value = nullptr;
            // A font can carry several family names, such as translated ones; they are asked for
            // by number until there is none left.
            for (int which = 0; FcPatternGetString(fonts->fonts[index], FC_FAMILY, which, &value) == FcResultMatch;
                 ++which)
                names.insert(reinterpret_cast<const char*>(value));
        }
        if (fonts)
            FcFontSetDestroy(fonts);
        FcObjectSetDestroy(objects);
        FcPatternDestroy(pattern);
        return std::vector<std::string>(names.begin(), names.end());
    }();
    return families;
}

bool FontLibrary::HasFamily(std::string_view family)
{
    const auto& families = Families();
    return std::any_of(families.begin(), families.end(), [family](const std::string& name) {
        // The sizes are compared first because strncasecmp looks only at the length of the
        // installed name: without that check "Arial" would match a request for "Arial Black".
        return name.size() == family.size() && strncasecmp(name.data(), family.data(), name.size()) == 0;
    });
}
