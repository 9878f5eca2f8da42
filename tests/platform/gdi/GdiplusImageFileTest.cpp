/*
 * Checks that images survive the way through files, streams and resources, and that unreadable
 * input fails with the right status. Two picture builders supply the known pixels; these are
 * encoded, loaded through Bitmap or Image, and compared by one shared helper with a tolerance of 0
 * for lossless formats and 4 for JPEG. The load functions hand back an object even on failure, so
 * the tests ask it for its last status. The objects belong to the caller and are held in
 * unique_ptr.
 */
#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/gdiplus/GdiplusGraphics.h"
#include "platform/gdi/images/JpegCodec.h"
#include "platform/gdi/images/PngCodec.h"
#include "platform/win/NativePath.h"
#include "platform/win/Resources.h"
#include "tests/platform/gdi/GdiplusPixels.h"
#include "tests/platform/gdi/ImageFixtures.h"
#include "tests/support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace gp = Gdiplus;

namespace {

// A picture with every kind of alpha the files keep.
ArgbImage PlusTranslucentPicture()
{
    // The list below has exactly 5 * 3 = 15 entries, row by row. The copy does not check the
    // length, so size and list must change together.
    ArgbImage picture(5, 3);
    const std::uint32_t pixels[] = {0xFF000000, 0xFFFFFFFF, 0x80FF0000, 0x01123456, 0x00000000, 0xFF336699, 0xC0808080,
        0xFF00FF00, 0x40FFFFFF, 0xFE010203, 0xFF0000FF, 0x7F7F7F7F, 0xFFABCDEF, 0x10FFFF00, 0xFF102030};
    std::copy(std::begin(pixels), std::end(pixels), picture.pixels.begin());
    return picture;
}

// Two colours side by side, or one for files that blur edges.
ArgbImage PlusOpaquePicture(bool twoColours = true)
{
    ArgbImage picture(16, 8);
    for (int y = 0; y < 8; ++y) {
        // The left half, columns 0 to 7, is the same in both variants. With one colour there is no
        // edge for JPEG to smear, which is what keeps a small tolerance workable.
        for (int x = 0; x < 16; ++x)
            picture.At(x, y) = x < 8 || !twoColours ? 0xFFC02040 : 0xFF40A0E0;
    }
    return picture;
}

// The position of the encoder of exactly that MIME type and its class id; -1 when none has it.
int PlusEncoderOf(const wchar_t* mimeType, CLSID* clsid)
{
    // The list is fetched in two steps: first its count and its size in bytes, then the entries
    // into a buffer of that size. The byte size is not simply count times the structure, as the
    // strings the entries point to need room as well.
    UINT count = 0;
    UINT size = 0;
    if (gp::GetImageEncodersSize(&count, &size) != gp::Ok || count == 0)
        return -1;
    std::vector<BYTE> buffer(size);
    auto* const encoders = reinterpret_cast<gp::ImageCodecInfo*>(buffer.data());
    if (gp::GetImageEncoders(count, size, encoders) != gp::Ok)
        return -1;
    for (UINT i = 0; i < count; ++i) {
        // The comparison minds upper and lower case. The class id is copied out because the buffer
        // is gone after the return; without a match the caller's variable is left untouched.
        if (std::wcscmp(encoders[i].MimeType, mimeType) == 0) {
            *clsid = encoders[i].Clsid;
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ExpectPlusPixelsWithin(const ArgbImage& got, const ArgbImage& expected, int tolerance)
{
    // The sizes must agree before the loop indexes both pixel lists with one counter. A failed
    // ASSERT leaves only this helper, so the calling test carries on.
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    for (std::size_t i = 0; i < got.pixels.size(); ++i)
        EXPECT_LE(ChannelDistance(got.pixels[i], expected.pixels[i]), tolerance) << i;
}

TEST(GdiplusImageFileTest, APngResourceOverAStreamOnGlobalMemoryDecodesAsItsPixels)
{
    // Being static, the registration runs once per process, even when the test is repeated.
    static const bool registered = RegisterImageResource(L"PNG", L"GDIPLUS_STRIP", *EncodePng(PlusTranslucentPicture()));
    ASSERT_TRUE(registered);
    // As an image strip is read: the resource copied into a block of its own.
    const HRSRC resource = FindResource(nullptr, L"GDIPLUS_STRIP", L"PNG");
    ASSERT_NE(resource, nullptr);
    IStream* const stream = StreamOnResourceCopy(resource);
    ASSERT_NE(stream, nullptr);
    const std::unique_ptr<gp::Bitmap> bitmap(gp::Bitmap::FromStream(stream, FALSE));
    // The test gives up its reference before it looks at the bitmap, so the pixels must not depend
    // on the caller keeping the stream.
    stream->Release();
    ASSERT_EQ(bitmap->GetLastStatus(), gp::Ok);
    ExpectPlusPixelsWithin(bitmap->Pixels(), PlusTranslucentPicture(), 0);
    EXPECT_EQ(bitmap->GetHorizontalResolution(), 96);
}

TEST(GdiplusImageFileTest, BmpPngAndJpegFilesLoadAndOtherFilesFail)
{
    const ScratchFolder folder;
    struct ImageFileCase {
        const char* name;
        std::vector<BYTE> bytes;
        gp::Status status;
        int tolerance;
        // Left out by the cases that use both colours; only the JPEG case sets it to false.
        bool twoColours = true;
    };
    std::vector<BYTE> truncated = *EncodePng(PlusOpaquePicture());
    // Half of the file still begins with a valid PNG signature, so the failure has to come from
    // decoding and not from a look at the first bytes.
    truncated.resize(truncated.size() / 2);
    const ImageFileCase cases[] = {
        {"picture.bmp", Bmp24File(PlusOpaquePicture()), gp::Ok, 0},
        {"picture.png", *EncodePng(PlusOpaquePicture()), gp::Ok, 0},
        {"picture.jpg", *EncodeJpeg(PlusOpaquePicture(false)), gp::Ok, 4, false},
        {"half.png", truncated, gp::UnknownImageFormat, 0},
        {"words.png", {'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}, gp::UnknownImageFormat, 0},
        {"empty.jpg", {}, gp::UnknownImageFormat, 0},
    };
    // The content decides, not the extension: plain words in a .png and an empty .jpg both end in
    // UnknownImageFormat.
    for (const ImageFileCase& sample : cases) {
        const std::wstring path = WritePlusImageFile(folder, sample.name, sample.bytes);
        const std::unique_ptr<gp::Bitmap> bitmap(gp::Bitmap::FromFile(path.c_str()));
        EXPECT_EQ(bitmap->GetLastStatus(), sample.status) << sample.name;
        if (sample.status == gp::Ok) {
            ExpectPlusPixelsWithin(bitmap->Pixels(), PlusOpaquePicture(sample.twoColours), sample.tolerance);
        } else {
            EXPECT_EQ(bitmap->GetWidth(), 0u) << sample.name;
            // What could not be read is not drawn.
            gp::Bitmap target(4, 4);
            gp::Graphics graphics(&target);
            EXPECT_EQ(graphics.DrawImage(bitmap.get(), 0, 0), gp::InvalidParameter) << sample.name;
            EXPECT_TRUE(PaintedPixels(target).empty());
        }
    }
    // Nothing was written under this name. A file that is absent has a status of its own, apart
    // from one that cannot be decoded.
    const std::wstring missing = WindowsPathFromNative((folder.Path() / "missing.png").string());
    const std::unique_ptr<gp::Image> none(gp::Image::FromFile(missing.c_str()));
    EXPECT_EQ(none->GetLastStatus(), gp::FileNotFound);
}

TEST(GdiplusImageFileTest, TheEncoderListHoldsExactlyPngAndJpegFoundByTheirExactMimeType)
{
    UINT count = 0;
    UINT size = 0;
    ASSERT_EQ(gp::GetImageEncodersSize(&count, &size), gp::Ok);
    EXPECT_EQ(count, 2u);
    CLSID png;
    // Only presence is asked for, so the order of the encoders is free.
    EXPECT_GE(PlusEncoderOf(L"image/png", &png), 0);
    // The class id that GDI+ documents for its PNG encoder; programs may carry it as a constant,
    // so it has to match bit for bit.
    const CLSID expected = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
    EXPECT_EQ(png, expected);
    CLSID jpeg;
    EXPECT_GE(PlusEncoderOf(L"image/jpeg", &jpeg), 0);
    EXPECT_NE(jpeg, png);
    CLSID unused;
    EXPECT_EQ(PlusEncoderOf(L"image/PNG", &unused), -1);
    EXPECT_EQ(PlusEncoderOf(L"image/gif", &unused), -1);
    // One byte less than the reported size has to be refused, even though the count is right.
    std::vector<BYTE> small(size - 1);
    EXPECT_EQ(gp::GetImageEncoders(count, size - 1, reinterpret_cast<gp::ImageCodecInfo*>(small.data())), gp::InvalidParameter);
}

TEST(GdiplusImageFileTest, AnImageSavedAsPngReadsBackEqual)
{
    const ScratchFolder folder;
    gp::Bitmap bitmap(5, 3);
    const ArgbImage picture = PlusTranslucentPicture();
    // Index i maps to column i % 5 and row i / 5, the row order of the picture's own pixel list.
    for (int i = 0; i < 15; ++i)
        bitmap.SetPixel(i % 5, i / 5, gp::Color(picture.pixels[static_cast<std::size_t>(i)]));
    const std::wstring path = WindowsPathFromNative((folder.Path() / "saved.png").string());
    ASSERT_EQ(bitmap.Save(path.c_str(), &gp::kPngEncoderClsid), gp::Ok);
    const std::unique_ptr<gp::Bitmap> back(gp::Bitmap::FromFile(path.c_str()));
    ASSERT_EQ(back->GetLastStatus(), gp::Ok);
    ExpectPlusPixelsWithin(back->Pixels(), picture, 0);

    const std::wstring jpegPath = WindowsPathFromNative((folder.Path() / "saved.jpg").string());
    gp::Bitmap opaque(16, 8);
    const ArgbImage flat = PlusOpaquePicture(false);
    // Replaces the whole picture through the returned reference; both are 16 by 8, so the bitmap
    // keeps its size.
    opaque.Pixels() = flat;
    ASSERT_EQ(opaque.Save(jpegPath.c_str(), &gp::kJpegEncoderClsid), gp::Ok);
    const std::unique_ptr<gp::Bitmap> jpeg(gp::Bitmap::FromFile(jpegPath.c_str()));
    ExpectPlusPixelsWithin(jpeg->Pixels(), flat, 4);

    IStream* stream = nullptr;
    // With no memory handed in, the stream allocates its own block, and TRUE makes the last
    // Release free it.
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, &stream), S_OK);
    ASSERT_EQ(bitmap.Save(stream, &gp::kPngEncoderClsid), gp::Ok);
    LARGE_INTEGER start{};
    // Saving leaves the position behind the last byte written; without going back, loading would
    // start at the end and find nothing.
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    const std::unique_ptr<gp::Bitmap> streamed(gp::Bitmap::FromStream(stream));
    stream->Release();
    ExpectPlusPixelsWithin(streamed->Pixels(), picture, 0);

    // An encoder id that is not in the list must fail, and encoder parameters are refused rather
    // than silently ignored. Both calls name the path of the saved PNG, which has been read back
    // by then.
    const CLSID unknown = {0x12345678, 0, 0, {}};
    EXPECT_NE(bitmap.Save(path.c_str(), &unknown), gp::Ok);
    gp::EncoderParameters quality;
    quality.Count = 1;
    EXPECT_EQ(bitmap.Save(path.c_str(), &gp::kJpegEncoderClsid, &quality), gp::NotImplemented);
}

}  // namespace
