/*
 * Checks the JPEG codec against the command-line tools cjpeg and djpeg in both directions: files
 * written by cjpeg must decode much as djpeg decodes them, and files written here must be readable
 * by djpeg. Since JPEG loses detail, pictures are mostly compared by signal-to-noise ratio rather
 * than pixel by pixel. The remaining tests cut, damage or falsify encoded bytes and expect no
 * picture back.
 */
#include "platform/gdi/images/ImageFormat.h"
#include "platform/gdi/images/JpegCodec.h"
#include "tests/platform/cab/CabinetTools.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What a picture keeps through JPEG at the qualities used here, well above what a wrong channel order, a
// shifted row or a missing upsampling leaves.
constexpr double kJpegPsnrBound = 30.0;

// Smooth gradients with a hard edge: what JPEG keeps well and any mistake spoils.
ArgbImage JpegTestPicture()
{
    ArgbImage image(48, 32);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            // Red reaches at most 47 * 5 = 235 and green 31 * 7 = 217, so neither spills into the
            // next channel when shifted.
            const auto red = static_cast<std::uint32_t>(x * 5);
            const auto green = static_cast<std::uint32_t>(y * 7);
            const std::uint32_t blue = x < 24 ? 40 : 200;
            image.At(x, y) = 0xFF000000u | (red << 16) | (green << 8) | blue;
        }
    }
    return image;
}

std::vector<BYTE> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

}  // namespace

TEST(JpegCodec, FilesOfTheReferenceEncoderDecodeAsItsDecoderDoes)
{
    const ScratchFolder folder;
    const auto ppm = folder.Path() / "picture.ppm";
    WriteDiskFile(ppm, PpmText(JpegTestPicture()));
    // Covers sequential and progressive scans and a file with a single channel, which still has to
    // come out as a full colour picture.
    for (const char* options : {"-quality 85", "-quality 85 -progressive", "-quality 60 -grayscale"}) {
        const auto jpeg = folder.Path() / "picture.jpg";
        const auto reference = folder.Path() / "reference.ppm";
        ASSERT_EQ(RunTool("cjpeg " + std::string(options) + " -outfile " + Quoted(jpeg) + " " + Quoted(ppm)).status, 0);
        // With -pnm djpeg writes a grey file as PGM and a colour one as PPM, so ParsePpm has to
        // read both kinds.
        ASSERT_EQ(RunTool("djpeg -pnm -outfile " + Quoted(reference) + " " + Quoted(jpeg)).status, 0) << options;
        const std::vector<BYTE> bytes = Bytes(ReadDiskFile(jpeg));
        EXPECT_EQ(DetectImageFormat(bytes), ImageFormat::Jpeg);
        const auto decoded = DecodeImage(bytes);
        ASSERT_TRUE(decoded) << options;
        // The yardstick is what djpeg made of the same file, not the source picture, so encoding
        // loss does not count; for the grey file the source would not match at all.
        const auto expected = ParsePpm(ReadDiskFile(reference));
        ASSERT_TRUE(expected) << options;
        ASSERT_EQ(decoded->width, expected->width);
        ASSERT_EQ(decoded->height, expected->height);
        for (const std::uint32_t pixel : decoded->pixels)
            ASSERT_EQ(pixel >> 24, 0xFFu) << "decoded pictures are opaque";
        EXPECT_GE(ColourPsnr(*decoded, *expected), kJpegPsnrBound) << options;
    }
}

TEST(JpegCodec, WhatTheLayerEncodesTheReferenceDecoderReads)
{
    ArgbImage picture = JpegTestPicture();
    picture.At(0, 0) &= 0x00FFFFFF;  // alpha is dropped, not refused
    const auto encoded = EncodeJpeg(picture);
    ASSERT_TRUE(encoded);
    const ScratchFolder folder;
    const auto jpeg = folder.Path() / "written.jpg";
    const auto decodedPath = folder.Path() / "written.ppm";
    WriteDiskFile(jpeg, std::string(encoded->begin(), encoded->end()));
    const ToolRun run = RunTool("djpeg -ppm -outfile " + Quoted(decodedPath) + " " + Quoted(jpeg));
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "") << "djpeg warns of nothing";
    const auto decoded = ParsePpm(ReadDiskFile(decodedPath));
    ASSERT_TRUE(decoded);
    // The alpha cleared above is put back, so the comparison is with the opaque picture.
    picture.At(0, 0) |= 0xFF000000u;
    EXPECT_GE(ColourPsnr(*decoded, picture), kJpegPsnrBound);
    const auto ours = DecodeJpeg(*encoded);
    ASSERT_TRUE(ours);
    // Both start from the same encoded bytes, so here the pixels must be equal and not just close.
    EXPECT_EQ(ours->pixels, decoded->pixels) << "one library decodes alike";
    EXPECT_FALSE(EncodeJpeg(ArgbImage()));
}

TEST(JpegCodec, TruncatedAndCorruptFilesFailWithoutAPicture)
{
    const auto encoded = EncodeJpeg(JpegTestPicture());
    ASSERT_TRUE(encoded);
    // The last length drops only the two bytes of the end marker: even then there is no partial
    // picture.
    for (const std::size_t length : {std::size_t{3}, std::size_t{100}, encoded->size() / 2, encoded->size() - 2}) {
        const std::vector<BYTE> truncated(encoded->begin(), encoded->begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_FALSE(DecodeJpeg(truncated)) << length;
    }
    std::vector<BYTE> notJpeg = *encoded;
    // A JPEG file starts with FF D8; without the second byte the start marker is gone.
    notJpeg[1] = 0x00;
    EXPECT_FALSE(DecodeJpeg(notJpeg));

    // The frame header: marker, length, precision, then height and width.
    std::vector<BYTE> oversized = *encoded;
    constexpr BYTE frameMarker[] = {0xFF, 0xC0};
    // FF C0 opens the frame header of a baseline file. Counted from the marker, the height is at
    // bytes 5 and 6 and the width at 7 and 8, high byte first.
    const auto frame = std::search(oversized.begin(), oversized.end(), std::begin(frameMarker), std::end(frameMarker));
    ASSERT_NE(frame, oversized.end());
    // The height becomes 0x4020 = 16416 while the data still holds 32 rows.
    frame[5] = 0x40;  // 16 384 + 32 rows
    frame[6] = 0x20;
    EXPECT_FALSE(DecodeJpeg(oversized));
}

TEST(JpegCodec, AHeaderClaimingMorePixelsThanTheFileHoldsIsRefusedBeforeItsPictureIsAllocated)
{
    std::vector<BYTE> claiming = *EncodeJpeg(JpegTestPicture());
    constexpr BYTE frameMarker[] = {0xFF, 0xC0};
    const auto frame = std::search(claiming.begin(), claiming.end(), std::begin(frameMarker), std::end(frameMarker));
    ASSERT_NE(frame, claiming.end());
    // The two sizes now claim 8192 * 8192 pixels, about 67 million or 256 MiB at four bytes each,
    // for data that holds 48 x 32.
    for (const int at : {5, 7}) {  // height and width: 8192
        frame[at] = 0x20;
        frame[at + 1] = 0x00;
    }
    ExpectRefusedInLittleRoom([&] { return DecodeJpeg(claiming).has_value(); });

    // The opposite case: over a million pixels that pack into very few bytes, which a check of
    // pixels against file size must still let through.
    ArgbImage plain(1024, 1024);
    plain.pixels.assign(plain.pixels.size(), 0xFFFFFFFF);
    const auto encoded = EncodeJpeg(plain);
    ASSERT_TRUE(encoded);
    EXPECT_TRUE(DecodeJpeg(*encoded)) << "a real picture of one colour is far from the limit";
}
