/*
 * Loads a fixed table of icon strips into image lists and then edits those lists in place.
 * LoadFirstIconStrip must run first, since the tints applied by LoadOtherIconStrips also reach the
 * strip it loads. The later steps find a strip again by its id or through a phrase's image, and
 * skip it when there is no list, so a failed load costs only that strip's icons. Tints depend on
 * the theme and the image style, flips on the language's direction and the image style.
 */
#include "app/VantorIconStrips.h"

#include "graphics/theme/ThemeColors.h"
#include "foundation/color/ColorHsl.h"
#include "foundation/log/UtilLogs.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxImageLists.h"
#include "vocabulary/GrfxImage.h"
#include "vocabulary/PhraseLookup.h"
#include "vocabulary/ProgramLanguage.h"

#include <initializer_list>

namespace {

struct StripLoad {
    UINT id;
    const wchar_t* source;
    int minClass;
    int maxClass;
    bool mono;
};

constexpr StripLoad kFirstStrip = {20851, L"Icons\\Tree.png", 2, 4, false};
// Some pictures are loaded under several ids. The tints below address a list by its id, so an id
// changed here must be changed there too.
constexpr StripLoad kOtherStrips[] = {
    {20987, L"Icons\\Functions.png", 2, 4, false}, {20496, L"Icons\\Message.png", 5, 5, false},
    {20962, L"Icons\\Tutorial.png", 7, 7, false}, {20988, L"Icons\\Functions.png", 2, 4, false},
    {20992, L"Icons\\ActivityTypes.png", 1, 1, false}, {20989, L"Icons\\ConflictTypes.png", 1, 1, false},
    {20991, L"Icons\\ChangeTypes.png", 1, 1, false}, {20703, L"Icons\\Indicators.png", 1, 1, false},
    {20710, L"Icons\\Functions.png", 2, 4, false}, {20713, L"Icons\\Buttons.png", 1, 1, false},
    {20735, L"Icons\\Functions.png", 2, 4, false}, {20947, L"Icons\\Functions.png", 2, 4, false},
    {20369, L"Icons\\Functions.png", 2, 4, false}, {20761, L"Icons\\Functions.png", 2, 4, false},
    {20769, L"Icons\\Functions.png", 2, 4, false}, {20836, L"Icons\\Constraints.png", 2, 4, false},
    {20990, L"Icons\\Tree.png", 2, 4, false}, {28492, L"Icons\\Icons.png", 2, 4, false},
    {20910, L"Icons\\ReportIcons.png", 1, 6, true}, {20843, L"Icons\\ReportTypes.png", 1, 1, false},
    {20353, L"Icons\\ReportSort.png", 1, 1, true}, {20893, L"Icons\\SortIcons.png", 1, 1, false},
    {20974, L"Icons\\Ratios.png", 1, 1, false}, {20879, L"PNG:combinations_anim.png", 1, 1, false},
};

// When the phrase's icon is flipped, by the icon style: any, only style 1, or only another.
enum class FlipStyle { kAny, kStyleOne, kOtherStyle };
// An entry that gives only a phrase takes the defaults: {2889} is flipped in every image style,
// with bothSets false.
struct PhraseFlip {
    UINT phrase;
    FlipStyle style = FlipStyle::kAny;
    bool bothSets = false;
};

constexpr PhraseFlip kRightToLeftFlips[] = {
    {2889}, {2890}, {6229}, {5804, FlipStyle::kStyleOne}, {3914, FlipStyle::kOtherStyle},
    {3423, FlipStyle::kStyleOne}, {3922}, {3923}, {3610}, {3612}, {2741}, {3606}, {5206}, {5532}, {5390}, {3881},
    {5351}, {5425}, {5808}, {5823}, {5865}, {5593}, {3615, FlipStyle::kOtherStyle}, {5512, FlipStyle::kOtherStyle},
    {5513, FlipStyle::kOtherStyle}, {6230}, {3912, FlipStyle::kAny, true}, {6434}, {6305}, {6561},
};
constexpr PhraseFlip kLeftToRightFlips[] = {
    {1767, FlipStyle::kOtherStyle}, {3436, FlipStyle::kOtherStyle}, {6397, FlipStyle::kOtherStyle},
    {2197, FlipStyle::kOtherStyle}, {3423, FlipStyle::kOtherStyle}, {3433, FlipStyle::kOtherStyle}, {5420}, {5422},
    {5213, FlipStyle::kOtherStyle}, {6631},
};

// The first element is also the size class in which FlipPhraseIcons looks up its icons, so the
// order matters.
constexpr int kTintClasses[] = {2, 3, 4};

// A list that exists but holds no images counts as missing, just as a null one does.
CGrfxImageList* Load(const StripLoad& strip)
{
    CGrfxImageList* list =
        LoadImageList(strip.id, strip.source, strip.minClass, strip.maxClass, 0, 0, strip.mono, false);
    if (list == nullptr || list->IsEmpty(0)) {
        WriteLog2(g_logsFile, kLogWarning, CString(), L"The program's resources lack the icon strip", strip.source);
        return nullptr;
    }
    return list;
}

void Recolour(UINT id, std::initializer_list<int> images, int sizeClass, COLORREF colour, bool intoSecondSet)
{
    if (CGrfxImageList* list = FindImageList(id))
        for (const int image : images)
            list->RecolourImage(image, sizeClass, colour, intoSecondSet);
}

void RecolourPhraseIcon(UINT phrase, COLORREF colour)
{
    for (const int sizeClass : kTintClasses) {
        const CGrfxImage icon = GetPhraseImage(phrase, sizeClass);
        if (icon.GetImageList() != nullptr)
            icon.GetImageList()->RecolourImage(icon.GetIndex(), sizeClass, colour, false);
    }
}

// Only the hue of the colour is used; its lightness and saturation are computed and dropped.
// RGB(196, 161, 111) therefore counts just as a hue of about 35 degrees on the colour wheel.
void SetStripHue(UINT id, COLORREF colour, double lightnessFactor)
{
    double hue = 0;
    double lightness = 0;
    double saturation = 0;
    RgbToHsl(colour, hue, lightness, saturation);
    if (CGrfxImageList* list = FindImageList(id))
        list->AdjustHsl(hue, lightnessFactor, 1.0);
}

void Mirror(UINT id, std::initializer_list<int> images)
{
    if (CGrfxImageList* list = FindImageList(id))
        for (const int image : images)
            list->MirrorImage(image, false);
}

void ApplyTints()
{
    const int style = CurrentThemeId;
    const int imageStyle = CurrentImageStyle;
    Recolour(20992, {4, 6, 7}, 1, GetThemeColor(THEME_FRAME), false);
    // The second image set is tinted only while the dark theme is off; the call above has already
    // tinted the first set in either case.
    if (!DarkThemeActive)
        Recolour(20992, {4, 6, 7}, 1, GetThemeColor(THEME_LINE), true);
    Recolour(20851, {15}, 2, GetThemeColor(THEME_TEXT), false);
    Recolour(20988, {0, 1, 2, 3, 4, 5}, 2, GetThemeColor(10), false);
    // Styles 1 and 6 keep the tree strip's own hue. Styles 2 and 7 pass a lightness factor of 0.0,
    // the others 0.7.
    if (style != 1 && style != 6)
        SetStripHue(20851, GetThemeColor(20), style == 2 || style == 7 ? 0.0 : 0.7);
    SetStripHue(20990, RGB(196, 161, 111), 0.7);
    if (CGrfxImageList* animation = FindImageList(20879))
        for (int image = 0; image < animation->count; ++image)
            animation->RecolourImage(image, 1, GetThemeColor(THEME_TEXT), false);
    // Image style 1 stops here, so its phrase icons and constraint icons keep the colours they
    // were loaded with.
    if (imageStyle == 1)
        return;
    for (const UINT phrase : {3466u, 5518u, 5523u, 5519u, 5520u})
        RecolourPhraseIcon(phrase, GetThemeColor(THEME_TEXT_ACCENT));
    if (CGrfxImageList* constraints = FindImageList(20836))
        for (int image = 0; image < constraints->count; ++image)
            for (const int sizeClass : kTintClasses)
                constraints->RecolourImage(image, sizeClass, GetThemeColor(THEME_TEXT_ACCENT), false);
    RecolourPhraseIcon(5731, RGB(190, 140, 80));
}

// Handles the half-open range from begin to end. Phrase 3423 stands in both tables: right-to-left
// flips it only in style 1, left-to-right only in the other styles.
void FlipPhraseIcons(const PhraseFlip* begin, const PhraseFlip* end)
{
    const bool styleOne = CurrentImageStyle == 1;
    for (const PhraseFlip* flip = begin; flip != end; ++flip) {
        if ((flip->style == FlipStyle::kStyleOne && !styleOne) || (flip->style == FlipStyle::kOtherStyle && styleOne))
            continue;
        const CGrfxImage icon = GetPhraseImage(flip->phrase, kTintClasses[0]);
        if (icon.GetImageList() != nullptr)
            icon.GetImageList()->MirrorImage(icon.GetIndex(), flip->bothSets);
    }
}

void ApplyFlips()
{
    if (g_programLanguage.IsRightToLeft()) {
        FlipPhraseIcons(std::begin(kRightToLeftFlips), std::end(kRightToLeftFlips));
        Mirror(20989, {12});
        Mirror(20991, {0, 1, 2});
        Mirror(20496, {14});
    } else {
        FlipPhraseIcons(std::begin(kLeftToRightFlips), std::end(kLeftToRightFlips));
    }
}

}  // namespace

void LoadFirstIconStrip()
{
    Load(kFirstStrip);
}

// All strips must be loaded before the tints and flips, which would pass over a list that does not
// exist yet.
void LoadOtherIconStrips()
{
    for (const StripLoad& strip : kOtherStrips)
        Load(strip);
    ApplyTints();
    ApplyFlips();
}
