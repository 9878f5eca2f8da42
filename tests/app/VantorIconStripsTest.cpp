/*
 * Checks that the program's icon strips load at start, that the tree's strip follows the colour
 * style, and that images let go of their strips once these are deleted. The strips are
 * process-wide, so both fixtures delete them in their destructors. A fingerprint of one image
 * stands for the strip's colours, so two styles can be compared without a stored picture.
 */
#include "app/VantorIconStrips.h"
#include "app/VantorProgramServices.h"

#include "graphics/theme/ThemeColors.h"
#include "graphics/GrfxImageList.h"
#include "graphics/GrfxImageLists.h"
#include "tests/support/EnglishVocabulary.h"
#include "tests/support/FileTestFolder.h"
#include "tests/support/ScopedValue.h"
#include "vocabulary/LangPhrase.h"
#include "vocabulary/ProgramLanguage.h"

#include <gtest/gtest.h>

namespace test {
namespace {

class IconStripsStartTest : public testing::Test {
protected:
    // The destructor's body runs before the members are destroyed, so the strips go while the
    // services and the application still exist.
    ~IconStripsStartTest() override { DeleteAllImageLists(); }

    // The tree strip's expand button as start-up leaves it under the colour style.
    std::uint64_t TreeImageUnderStyle(int style)
    {
        // Strips left from an earlier style would otherwise still be there, and the fingerprint
        // could be theirs.
        DeleteAllImageLists();
        // Holds the style only while the strips load, and puts the former one back on return.
        const ScopedValue<int> theme(CurrentThemeId, style);
        LoadFirstIconStrip();
        LoadOtherIconStrips();
        CGrfxImageList* tree = FindImageList(20851);
        // Returns 0 for a missing strip. The test rules that value out for the plain style, as two
        // missing strips would otherwise compare as equal.
        return tree != nullptr ? tree->GetFingerprint(5, 24) : 0;
    }

    FileTestFolder m_folder;
    CWinApp m_app{L"IconStripsStartTest"};
    EnglishVocabulary m_english{m_app};
    CVantorProgramServices m_services;
};

TEST_F(IconStripsStartTest, EveryStripIsLoadedAndTheTreeTakesTheHueOfTheStyle)
{
    const std::uint64_t plain = TreeImageUnderStyle(1);
    for (const UINT id : {20851u, 20987u, 20496u, 20962u, 20988u, 20992u, 20989u, 20991u, 20703u, 20710u, 20713u,
                          20735u, 20947u, 20369u, 20761u, 20769u, 20836u, 20990u, 28492u, 20910u, 20843u, 20353u,
                          20893u, 20974u, 20879u}) {
        const CGrfxImageList* list = FindImageList(id);
        // Stops the test on a missing strip, because the next line uses the pointer.
        ASSERT_NE(list, nullptr) << id;
        EXPECT_FALSE(list->IsEmpty(0)) << id;
    }
    EXPECT_NE(plain, 0u);
    EXPECT_EQ(TreeImageUnderStyle(6), plain) << "the dark style keeps the tree's own colours";
    EXPECT_NE(TreeImageUnderStyle(3), plain);
}

// The services come first: the vocabulary finds its icons' strips through them as it loads.
class IconPhrasesTest : public testing::Test {
protected:
    ~IconPhrasesTest() override { DeleteAllImageLists(); }

    // The phrases' images along every orientation and the orientations' own icons that name a strip.
    static int IconsWithAStrip()
    {
        // Counts images, not phrases: a phrase with an image in three orientations adds three.
        const CLangOrientations& orientations = g_programLanguage.GetOrientations();
        int icons = 0;
        g_programLanguage.GetPhrases().ForEach([&](const CLangPhrase& phrase) {
            for (int orientation = 0; orientation < orientations.GetCount(); ++orientation) {
                for (const CGrfxImage& image : phrase.GetImages(orientation))
                    icons += image.GetImageList() != nullptr ? 1 : 0;
            }
        });
        for (int orientation = 0; orientation < orientations.GetCount(); ++orientation)
            icons += orientations.GetAt(orientation).icon.GetImageList() != nullptr ? 1 : 0;
        return icons;
    }

    FileTestFolder m_folder;
    CWinApp m_app{L"IconPhrasesTest"};
    CVantorProgramServices m_services;
    EnglishVocabulary m_english{m_app};
};

TEST_F(IconPhrasesTest, OnceTheStripsAreDeletedNoPhraseOrOrientationPointsIntoThem)
{
    // Without this the zero after the deletion would prove nothing.
    ASSERT_GT(IconsWithAStrip(), 0);
    // The vocabulary stays loaded, so the count can fall only because the images drop their
    // pointers.
    DeleteAllImageLists();
    EXPECT_EQ(IconsWithAStrip(), 0);
}

}  // namespace
}  // namespace test
