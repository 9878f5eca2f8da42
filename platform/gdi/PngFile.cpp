/*
 * Writes an image as a PNG with 8 bits a channel and straight alpha. Every row is converted in
 * memory first; then the file is opened and libpng gets pointers to the finished rows.
 */
#include "platform/gdi/PngFile.h"

#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// A channel premultiplied by alpha, back to its straight value, rounded to the nearest.
png_byte Straight(std::uint32_t channel, std::uint32_t alpha)
{
    // Adding half of alpha makes the integer division round: channel 64 at alpha 128 gives (16320
    // + 64) / 128 = 128. The result fits a byte only while the channel is no greater than alpha,
    // as premultiplied pixels have it.
    return alpha == 0 ? 0 : static_cast<png_byte>((channel * 255 + alpha / 2) / alpha);
}

std::vector<png_byte> StraightRow(const PixelImage& image, int y)
{
    std::vector<png_byte> row;
    row.reserve(static_cast<std::size_t>(image.Width()) * 4);
    for (int x = 0; x < image.Width(); ++x) {
        const std::uint32_t pixel = image.At(x, y);
        const std::uint32_t alpha = pixel >> 24;
        row.push_back(Straight((pixel >> 16) & 0xFF, alpha));
        row.push_back(Straight((pixel >> 8) & 0xFF, alpha));
        row.push_back(Straight(pixel & 0xFF, alpha));
        row.push_back(static_cast<png_byte>(alpha));
    }
    return row;
}

}  // namespace

bool WritePngFile(const PixelImage& image, const std::filesystem::path& path)
{
    if (image.Width() == 0 || image.Height() == 0)
        return false;
    std::vector<std::vector<png_byte>> rows;
    rows.reserve(static_cast<std::size_t>(image.Height()));
    std::vector<png_bytep> pointers;
    // The pointers aim into the buffers that rows owns, so rows must live until png_write_png has
    // returned.
    for (int y = 0; y < image.Height(); ++y)
        pointers.push_back(rows.emplace_back(StraightRow(image, y)).data());
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file)
        return false;

    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    // A null png leaves info null too, and the test below then stops before png_jmpbuf would use
    // it.
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports a failure by jumping back here; every object with a destructor was made before.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file.get());
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()), static_cast<png_uint_32>(image.Height()), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may fail only on their way out, on a full disk for instance. The flush brings
    // that into the result, since FileCloser drops what fclose returns.
    return std::fflush(file.get()) == 0;
}
