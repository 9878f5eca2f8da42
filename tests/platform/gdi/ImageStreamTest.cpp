/*
 * Follows a PNG from a resource through a memory stream to the decoder and compares the pixels
 * with the picture it was made from. The picture is encoded and registered before any test runs,
 * under names that contain quote marks. The other tests cover a library that cannot be loaded, a
 * stream read from the middle, and bytes that are no image.
 */
#include "platform/gdi/images/ImageFormat.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/win/ErrorCodes.h"
#include "platform/win/GlobalMemory.h"
#include "platform/win/processes/ModuleLoading.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/ImageFixtures.h"

#include <gtest/gtest.h>

namespace {

ArgbImage TreeStrip()
{
    ArgbImage strip(32, 16);
    // Half-transparent pixels with a blue that grows by 8 for each column, up to 0x800000F8 at
    // (31, 15), so lost alpha or a shifted row would show.
    for (int x = 0; x < strip.width; ++x)
        strip.At(x, x / 2) = 0x80000000u | static_cast<std::uint32_t>(x * 8);
    return strip;
}

const bool treeStripRegistered = RegisterImageResource(L"\"PNG\"", L"\"Icons\\Tree.png\"", *EncodePng(TreeStrip()));

std::optional<ArgbImage> DecodeThroughStream(HRSRC resource)
{
    IStream* const stream = StreamOnResourceCopy(resource);
    if (!stream)
        return std::nullopt;
    // Kept in a variable so that the stream is released whether or not decoding worked.
    auto decoded = DecodeImage(stream);
    stream->Release();
    return decoded;
}

}  // namespace

TEST(ImageStream, AQuotedPngResourceDecodesThroughABlockThatIsFreedOnce)
{
    ASSERT_TRUE(treeStripRegistered);
    EXPECT_EQ(FindResource(nullptr, L"Icons\\Tree.png", L"PNG"), nullptr) << "the quotes are part of the names";
    EXPECT_EQ(FindResource(nullptr, L"\"Icons\\Tree.png\"", L"PNG"), nullptr);
    const HRSRC resource = FindResource(nullptr, L"\"Icons\\Tree.png\"", L"\"PNG\"");
    ASSERT_NE(resource, nullptr);

    const std::size_t before = GlobalBlocksInUse();
    const auto decoded = DecodeThroughStream(resource);
    // Compared only after the helper has released the stream; a block left behind would make the
    // count higher.
    EXPECT_EQ(GlobalBlocksInUse(), before);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->pixels, TreeStrip().pixels);
}

TEST(ImageStream, ModulesBesideTheProgramAreNeverFoundSoItsOwnResourcesAreSearched)
{
    SetLastError(0);
    const HMODULE module = LoadLibraryW(L"/nowhere/Images.dll");
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // The failed load gave a null module, which stands for the program itself, so its own
    // resources are found.
    EXPECT_NE(FindResource(module, L"\"Icons\\Tree.png\"", L"\"PNG\""), nullptr);
    EXPECT_FALSE(FreeLibrary(module));
}

TEST(ImageStream, AStreamIsDecodedFromItsPositionAndBrokenBytesGiveNothing)
{
    const auto png = EncodePng(TreeStrip());
    ASSERT_TRUE(png);
    IStream* stream = nullptr;
    // TRUE leaves the stream's memory to the stream, which frees it at its last Release.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    stream->Write("junk", 4, nullptr);
    stream->Write(png->data(), static_cast<ULONG>(png->size()), nullptr);
    LARGE_INTEGER move;
    // Writing leaves the position at the end, so it is moved back to just behind the four bytes of
    // junk.
    move.QuadPart = 4;
    stream->Seek(move, STREAM_SEEK_SET, nullptr);
    EXPECT_TRUE(DecodeImage(stream));
    move.QuadPart = 0;
    stream->Seek(move, STREAM_SEEK_SET, nullptr);
    EXPECT_FALSE(DecodeImage(stream)) << "the junk comes first";
    stream->Release();
    EXPECT_FALSE(DecodeImage(static_cast<IStream*>(nullptr)));
}
