/*
 * Builds image files in memory for tests and compares the pictures decoded from them. PNG bytes
 * come from libpng, which hands them to a callback that appends to a vector, while BMP and PPM
 * bytes are laid out by hand. The results can be written to a file, registered as a program
 * resource or, from a resource, copied under a stream. The BMP writer stores what its fixture says
 * without checking it, so a test can describe files that a decoder must refuse.
 */
#include "tests/platform/gdi/ImageFixtures.h"

#include "platform/win/GlobalMemory.h"
#include "platform/win/NativePath.h"
#include "platform/win/Resources.h"
#include "tests/support/LimitedAddressSpace.h"

#include <gtest/gtest.h>
#include <png.h>

#include <deque>
#include <mutex>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

// libpng calls this for each piece it writes; the io pointer is the vector that WritePngFixture
// gave to png_set_write_fn.
void AppendFixtureBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* const output = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + count);
}

// A vector has nothing to flush, but with a null callback libpng may use its own, which expects
// the io pointer to be a FILE.
void FlushFixture(png_structp) {}

// Lowest byte first: 2835 = 0x0B13 in four bytes becomes 13 0B 00 00. With a size of 2 the upper
// half of the value is dropped.
void AppendLittle(std::vector<BYTE>& bytes, DWORD value, int size)
{
    for (int index = 0; index < size; ++index)
        bytes.push_back(static_cast<BYTE>(value >> (8 * index)));
}

}  // namespace

std::wstring WritePlusImageFile(const ScratchFolder& folder, const char* name, const std::vector<BYTE>& bytes)
{
    const std::string path = (folder.Path() / name).string();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before anyone gets the path.
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return WindowsPathFromNative(path);
}

std::vector<BYTE> WritePngFixture(const PngFixture& fixture)
{
    std::vector<BYTE> output;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &output, AppendFixtureBytes, FlushFixture);
    png_set_IHDR(png, info, static_cast<png_uint_32>(fixture.width), static_cast<png_uint_32>(fixture.height),
        fixture.bitDepth, fixture.colourType, fixture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
        PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    for (const DWORD colour : fixture.palette)
        palette.push_back({static_cast<png_byte>(colour >> 16), static_cast<png_byte>(colour >> 8), static_cast<png_byte>(colour)});
    if (!palette.empty())
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    if (!fixture.paletteAlpha.empty())
        png_set_tRNS(png, info, fixture.paletteAlpha.data(), static_cast<int>(fixture.paletteAlpha.size()), nullptr);
    if (fixture.gamma)
        png_set_gAMA(png, info, *fixture.gamma);
    if (fixture.srgb)
        png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    // The rows must be equally long and the height not zero. A 3 x 2 picture of 8-bit RGB has 18
    // bytes, so each row takes 9 and the second starts at 9.
    const std::size_t rowBytes = fixture.rows.size() / static_cast<std::size_t>(fixture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < fixture.height; ++y)
        rows.push_back(const_cast<png_bytep>(fixture.rows.data()) + static_cast<std::size_t>(y) * rowBytes);
    // Only the pointers are stored, so the fixture's bytes must stay in place until png_write_png
    // has run. Rows are given in plain order even for an interlaced file, as libpng splits them
    // into passes itself.
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return output;
}

std::vector<BYTE> WriteBmpFixture(const BmpFixture& fixture)
{
    std::vector<BYTE> header;
    AppendLittle(header, fixture.headerSize, 4);
    AppendLittle(header, static_cast<DWORD>(fixture.width), 4);
    // A negative height keeps its two's complement bits, which is how a BMP marks rows stored top
    // down.
    AppendLittle(header, static_cast<DWORD>(fixture.height), 4);
    AppendLittle(header, 1, 2);
    AppendLittle(header, fixture.bitCount, 2);
    AppendLittle(header, fixture.compression, 4);
    AppendLittle(header, static_cast<DWORD>(fixture.rows.size()), 4);
    AppendLittle(header, 2835, 4);
    AppendLittle(header, 2835, 4);
    AppendLittle(header, static_cast<DWORD>(fixture.palette.size()), 4);
    AppendLittle(header, 0, 4);
    for (const DWORD mask : fixture.masks)
        AppendLittle(header, mask, 4);
    // The fields above take 40 bytes. Three masks after a 40-byte header make 52, which stays,
    // while a header of 108 bytes with four masks is filled with zeros from 56 on. A headerSize
    // below 40 shortens nothing.
    header.resize(std::max<std::size_t>(header.size(), fixture.headerSize));
    for (const DWORD colour : fixture.palette)
        AppendLittle(header, colour, 4);

    std::vector<BYTE> file{'B', 'M'};
    // The pixels start after the 14-byte file header, the info header, the masks and the palette:
    // 14 + 40 + 2 * 4 = 62 for a plain header with two colours.
    const auto offset = static_cast<DWORD>(14 + header.size());
    AppendLittle(file, static_cast<DWORD>(offset + fixture.rows.size()), 4);
    AppendLittle(file, 0, 4);
    AppendLittle(file, offset, 4);
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), fixture.rows.begin(), fixture.rows.end());
    return file;
}

std::vector<BYTE> PaddedRows(const std::vector<std::vector<BYTE>>& rows)
{
    std::vector<BYTE> bytes;
    for (const auto& row : rows) {
        bytes.insert(bytes.end(), row.begin(), row.end());
        // A row of 9 bytes gets (4 - 1) % 4 = 3 more; the outer remainder turns 4 into 0 for a row
        // that already fits.
        bytes.resize(bytes.size() + (4 - row.size() % 4) % 4);
    }
    return bytes;
}

// Overwrites four bytes in place, so at + 3 must lie inside the vector. In a BMP made here, 18 is
// the width: 14 for the file header and 4 for the header size.
void PutLittle32(std::vector<BYTE>& bytes, std::size_t at, DWORD value)
{
    for (std::size_t index = 0; index < 4; ++index)
        bytes[at + index] = static_cast<BYTE>(value >> (8 * index));
}

std::vector<BYTE> Bmp24File(const ArgbImage& image)
{
    std::vector<std::vector<BYTE>> rows;
    // The positive height promises bottom-up rows, so the last row goes first. Pixels are stored
    // blue, green, red, and alpha is lost.
    for (int y = image.height - 1; y >= 0; --y) {
        std::vector<BYTE>& row = rows.emplace_back();
        for (int x = 0; x < image.width; ++x) {
            const std::uint32_t pixel = image.At(x, y);
            row.insert(row.end(), {static_cast<BYTE>(pixel), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel >> 16)});
        }
    }
    return WriteBmpFixture({.width = image.width, .height = image.height, .rows = PaddedRows(rows)});
}

bool RegisterImageResource(LPCTSTR type, LPCTSTR name, std::vector<BYTE> bytes)
{
    static std::mutex lock;
    // The registered resource points into these bytes, so they are never removed. A deque leaves
    // its elements where they are when it grows at the end.
    static std::deque<std::vector<BYTE>> kept;
    const std::lock_guard guard(lock);
    const std::vector<BYTE>& stored = kept.emplace_back(std::move(bytes));
    const ProgramResource resource{type, name, stored.data(), static_cast<DWORD>(stored.size())};
    return RegisterProgramResources(std::span(&resource, 1));
}

IStream* StreamOnResourceCopy(HRSRC resource)
{
    const DWORD size = SizeofResource(nullptr, resource);
    // CreateStreamOnHGlobal needs a movable block, which has an address only while it is locked.
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), LockResource(LoadResource(nullptr, resource)), size);
    GlobalUnlock(block);
    IStream* stream = nullptr;
    // TRUE makes the stream free the block on its last release. When the call fails, the block
    // still belongs to this function.
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    return stream;
}

std::string PpmText(const ArgbImage& image)
{
    std::string text = "P6\n" + std::to_string(image.width) + " " + std::to_string(image.height) + "\n255\n";
    for (const std::uint32_t pixel : image.pixels) {
        text.push_back(static_cast<char>(pixel >> 16));
        text.push_back(static_cast<char>(pixel >> 8));
        text.push_back(static_cast<char>(pixel));
    }
    return text;
}

std::optional<ArgbImage> ParsePpm(const std::string& text)
{
    std::istringstream in(text);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Takes exactly one whitespace byte after the maximum; skipping more could swallow pixel bytes
    // that look like spaces.
    in.get();
    const bool grey = magic == "P5";
    // Tested before the picture is allocated. A negative size turns into a huge unsigned one here.
    if ((!grey && magic != "P6") || maximum != 255 || !IsDecodableSize(static_cast<std::uint64_t>(width), static_cast<std::uint64_t>(height)))
        return std::nullopt;
    ArgbImage image(width, height);
    for (std::uint32_t& pixel : image.pixels) {
        unsigned char rgb[3];
        if (!in.read(reinterpret_cast<char*>(rgb), grey ? 1 : 3))
            return std::nullopt;
        if (grey)
            rgb[1] = rgb[2] = rgb[0];
        pixel = 0xFF000000u | (std::uint32_t{rgb[0]} << 16) | (std::uint32_t{rgb[1]} << 8) | rgb[2];
    }
    return image;
}

// Both pictures must have the same number of pixels. If every channel differs by 1, the mean
// square is 1 and the result 10 * log10(65025), about 48.1 dB.
double ColourPsnr(const ArgbImage& first, const ArgbImage& second)
{
    double squares = 0;
    for (std::size_t index = 0; index < first.pixels.size(); ++index) {
        for (int shift : {0, 8, 16}) {
            const double difference = static_cast<int>((first.pixels[index] >> shift) & 0xFF)
                                      - static_cast<int>((second.pixels[index] >> shift) & 0xFF);
            squares += difference * difference;
        }
    }
    // Equal pictures, and empty ones, leave before the division by zero.
    if (squares == 0)
        return std::numeric_limits<double>::infinity();
    const double meanSquare = squares / (3.0 * static_cast<double>(first.pixels.size()));
    return 10 * std::log10(255.0 * 255.0 / meanSquare);
}

void ExpectRefusedInLittleRoom(const std::function<bool()>& decodes)
{
    // In this style the child runs the test program anew instead of going on from a fork. It exits
    // with 0 when decoding was refused and 1 when it gave a picture, so a crash fails the test as
    // well.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const LimitedAddressSpace room(std::size_t{64} << 20);
            std::_Exit(decodes() ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}
