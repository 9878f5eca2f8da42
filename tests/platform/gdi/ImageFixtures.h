#pragma once
// Pictures the codec and bitmap tests build byte by byte: PNG files of any colour type through libpng,
// BMP files whose every header field a test may set (or make lie), and binary PPM files for the JPEG
// tools.

#include "platform/gdi/images/ArgbImage.h"
#include "platform/win/Resources.h"
#include "platform/win/com/Stream.h"
#include "tests/support/ScratchFolder.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct PngFixture {
    int width = 0;
    int height = 0;
    int colourType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    std::vector<BYTE> rows = {};  // each row's stored bytes, one after the other
    std::vector<DWORD> palette = {};  // 0x00RRGGBB
    std::vector<BYTE> paletteAlpha = {};
    std::optional<double> gamma = {};
    bool srgb = false;
    bool interlaced = false;
};

std::vector<BYTE> WritePngFixture(const PngFixture& fixture);

// The bytes as a file of the folder, and its path as a program names it.
std::wstring WritePlusImageFile(const ScratchFolder& folder, const char* name, const std::vector<BYTE>& bytes);

struct BmpFixture {
    int width = 0;
    int height = 0;  // negative for top down
    WORD bitCount = 24;
    DWORD compression = 0;
    DWORD headerSize = 40;
    std::vector<DWORD> masks = {};    // written after a 40-byte header, or inside a longer one
    std::vector<DWORD> palette = {};  // 0x00RRGGBB
    std::vector<BYTE> rows = {};      // each stored row, padded to four bytes, in stored order
};

// With the offsets and sizes the layout gives; tests change them afterwards to make the file lie.
std::vector<BYTE> WriteBmpFixture(const BmpFixture& fixture);
// Rows of pixel bytes padded to four bytes.
std::vector<BYTE> PaddedRows(const std::vector<std::vector<BYTE>>& rows);

void PutLittle32(std::vector<BYTE>& bytes, std::size_t at, DWORD value);
// A 24-bit bottom-up BMP file of the picture's colours.
std::vector<BYTE> Bmp24File(const ArgbImage& image);

// Registers the bytes as a program resource for the rest of the run; type and name are "#" ids or
// texts that live as long (literals). False when one of that type and name is registered already.
bool RegisterImageResource(LPCTSTR type, LPCTSTR name, std::vector<BYTE> bytes);
// What a strip loader does with a resource: its bytes copied into a movable block under a stream that
// owns the block, for the caller to release. Null, the block freed, when no stream could be made.
IStream* StreamOnResourceCopy(HRSRC resource);

// Binary PPM: opaque pixels only. A binary PGM reads as grey RGB.
std::string PpmText(const ArgbImage& image);
std::optional<ArgbImage> ParsePpm(const std::string& text);
// The peak signal-to-noise ratio of the colour channels in decibels; infinity for equal images.
double ColourPsnr(const ArgbImage& first, const ArgbImage& second);

// In a child process whose address space has 64 MB to spare, the decoding gives no picture: a decoder
// that allocated what a lying header claims would die of it.
void ExpectRefusedInLittleRoom(const std::function<bool()>& decodes);
