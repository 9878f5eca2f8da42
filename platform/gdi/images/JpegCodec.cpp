#include "platform/gdi/images/JpegCodec.h"

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
// jpeglib.h needs FILE declared before it.
#include <jpeglib.h>

namespace {

// libjpeg ends the process when its error handler returns; this one jumps back to the caller instead.
struct JpegErrors {
    jpeg_error_mgr manager;  // first, so that the codec's err points to the whole
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
};

[[noreturn]] void FailJpeg(j_common_ptr codec)
{
    std::longjmp(reinterpret_cast<JpegErrors*>(codec->err)->jump, 1);
}

// Warnings are counted (num_warnings) and not printed.
void CountJpegMessage(j_common_ptr codec, int level)
{
    if (level < 0)
        ++codec->err->num_warnings;
}

// A progressive file may hold any number of scans, each a pass over the whole picture; real ones hold
// about ten.
constexpr int kMaxJpegScans = 500;

// Huffman coding gives each 8 by 8 block of a full-resolution component at least a bit, so a file holds
// no more pixels than this for each of its bytes; the rare arithmetic-coded files are held to it too.
constexpr std::uint64_t kMostJpegPixelsPerByte = 8 * 64;

void LimitJpegScans(j_common_ptr codec)
{
    if (reinterpret_cast<j_decompress_ptr>(codec)->input_scan_number > kMaxJpegScans)
        FailJpeg(codec);
}

void InstallJpegErrors(JpegErrors& errors)
{
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = FailJpeg;
    errors.manager.emit_message = CountJpegMessage;
}

// The storage lives in the caller's frame, so that nothing with a destructor is jumped over.
bool ReadJpeg(jpeg_decompress_struct& codec, JpegErrors& errors, std::span<const BYTE> bytes, ArgbImage& image)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_decompress(&codec);
    // Beyond this libjpeg fails instead of allocating: a progressive picture keeps all its coefficients.
    codec.mem->max_memory_to_use = static_cast<long>(2 * kMaxImagePixelBytes);
    errors.progress.progress_monitor = LimitJpegScans;
    codec.progress = &errors.progress;
    jpeg_mem_src(&codec, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&codec, TRUE) != JPEG_HEADER_OK || !IsDecodableSize(codec.image_width, codec.image_height))
        return false;
    // Known before the picture is allocated; decoding would find out only at the data's end.
    if (std::uint64_t{codec.image_width} * codec.image_height > kMostJpegPixelsPerByte * bytes.size())
        return false;
    codec.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&codec);
    image = ArgbImage(static_cast<int>(codec.output_width), static_cast<int>(codec.output_height));
    while (codec.output_scanline < codec.output_height) {
        auto row = reinterpret_cast<JSAMPROW>(image.Row(static_cast<int>(codec.output_scanline)));
        jpeg_read_scanlines(&codec, &row, 1);
    }
    jpeg_finish_decompress(&codec);
    return errors.manager.num_warnings == 0;
}

bool WriteJpeg(jpeg_compress_struct& codec, JpegErrors& errors, const ArgbImage& image, unsigned char*& buffer,
    unsigned long& size)
{
    if (setjmp(errors.jump))
        return false;
    jpeg_create_compress(&codec);
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(image.width);
    codec.image_height = static_cast<JDIMENSION>(image.height);
    codec.input_components = 4;
    codec.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, kJpegQuality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    while (codec.next_scanline < codec.image_height) {
        // libjpeg only reads the rows it is given.
        auto row = reinterpret_cast<JSAMPROW>(const_cast<std::uint32_t*>(image.Row(static_cast<int>(codec.next_scanline))));
        jpeg_write_scanlines(&codec, &row, 1);
    }
    jpeg_finish_compress(&codec);
    return true;
}

}  // namespace

std::optional<std::vector<BYTE>> EncodeJpeg(const ArgbImage& image)
{
    if (image.width <= 0 || image.height <= 0)
        return std::nullopt;
    jpeg_compress_struct codec{};
    JpegErrors errors{};
    InstallJpegErrors(errors);
    codec.err = &errors.manager;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool written = WriteJpeg(codec, errors, image, buffer, size);
    jpeg_destroy_compress(&codec);
    std::optional<std::vector<BYTE>> bytes;
    if (written)
        bytes.emplace(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

std::optional<ArgbImage> DecodeJpeg(std::span<const BYTE> bytes)
{
    if (bytes.size() < sizeof kJpegSignature || std::memcmp(bytes.data(), kJpegSignature, sizeof kJpegSignature) != 0)
        return std::nullopt;
    jpeg_decompress_struct codec{};
    JpegErrors errors{};
    InstallJpegErrors(errors);
    codec.err = &errors.manager;
    ArgbImage image;
    const bool read = ReadJpeg(codec, errors, bytes, image);
    jpeg_destroy_decompress(&codec);
    if (!read)
        return std::nullopt;
    return image;
}
