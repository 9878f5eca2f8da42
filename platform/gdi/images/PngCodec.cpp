#include "platform/gdi/images/PngCodec.h"

#include <png.h>

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "pixels are read as BGRA bytes");

namespace {

struct PngInput {
    std::span<const BYTE> bytes;
    std::size_t position = 0;
};

// libpng ends the process when an error handler returns; these jump back to the caller's setjmp instead.
[[noreturn]] void FailPng(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void IgnorePngWarning(png_structp, png_const_charp) {}

// Deflate packs at most this many bytes into one.
constexpr std::uint64_t kMostDeflateExpansion = 1032;

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count)
{
    auto* const input = static_cast<PngInput*>(png_get_io_ptr(png));
    if (count > input->bytes.size() - input->position)
        png_error(png, "truncated");
    std::memcpy(out, input->bytes.data() + input->position, count);
    input->position += count;
}

void WritePngBytes(png_structp png, png_bytep data, png_size_t count)
{
    auto* const output = static_cast<std::vector<BYTE>*>(png_get_io_ptr(png));
    output->insert(output->end(), data, data + count);
}

void FlushPng(png_structp) {}

// The storage lives in the caller's frame, so that nothing with a destructor is jumped over.
bool ReadPng(png_structp png, png_infop info, ArgbImage& image, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (!IsDecodableSize(width, height))
        return false;
    // A header may claim far more rows than the file can hold: that is known before the picture is
    // allocated, whereas reading the rows finds out only at their end.
    const auto* const input = static_cast<const PngInput*>(png_get_io_ptr(png));
    if (std::uint64_t{png_get_rowbytes(png, info)} * height > kMostDeflateExpansion * input->bytes.size())
        return false;
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4)
        return false;
    image = ArgbImage(static_cast<int>(width), static_cast<int>(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.Row(static_cast<int>(y)));
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    return true;
}

bool WritePng(png_structp png, png_infop info, const ArgbImage& image, std::vector<png_bytep>& rows)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_set_IHDR(png, info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_BGR, nullptr);
    return true;
}

}  // namespace

std::optional<ArgbImage> DecodePng(std::span<const BYTE> bytes)
{
    if (bytes.size() < sizeof kPngSignature || std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) != 0)
        return std::nullopt;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, &info, nullptr);
        return std::nullopt;
    }
    PngInput input{bytes};
    png_set_read_fn(png, &input, ReadPngBytes);
    png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
    // Only the chunks that make the pixels are read: the library allocates and zeroes what a text or
    // profile chunk claims before it finds the file too short, a gigabyte for a few bytes.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    ArgbImage image;
    std::vector<png_bytep> rows;
    const bool read = ReadPng(png, info, image, rows);
    png_destroy_read_struct(&png, &info, nullptr);
    if (!read)
        return std::nullopt;
    return image;
}

std::optional<std::vector<BYTE>> EncodePng(const ArgbImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return std::nullopt;
    // libpng only reads the rows it is given.
    std::vector<png_bytep> rows;
    for (int y = 0; y < image.height; ++y)
        rows.push_back(reinterpret_cast<png_bytep>(const_cast<std::uint32_t*>(image.Row(y))));
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailPng, IgnorePngWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, &info);
        return std::nullopt;
    }
    std::vector<BYTE> output;
    png_set_write_fn(png, &output, WritePngBytes, FlushPng);
    const bool written = WritePng(png, info, image, rows);
    png_destroy_write_struct(&png, &info);
    if (!written)
        return std::nullopt;
    return output;
}
