#pragma once
// The icon strip that the drawing benchmarks of tools/ draw from: ten columns of classes 2 to 4 (48,
// 32 and 24 pixels), opaque squares over a transparent background, with a second set below the first,
// registered as the program resource "Icons\Bench.png".

#include "platform/gdi/gdiplus/GdiplusEncoders.h"
#include "platform/gdi/gdiplus/GdiplusImage.h"
#include "platform/win/Resources.h"

#include <vector>

inline constexpr int kBenchStripColumns = 10;

inline void RegisterBenchStrip()
{
    constexpr int setHeight = 48 + 32 + 24;
    static const std::vector<BYTE> png = [] {
        Gdiplus::Bitmap strip(kBenchStripColumns * 48, 2 * setHeight);
        for (int set = 0; set < 2; ++set) {
            int top = set * setHeight;
            for (const int side : {48, 32, 24}) {
                for (int column = 0; column < kBenchStripColumns; ++column) {
                    for (int y = 2; y < side - 2; ++y) {
                        for (int x = 2; x < side - 2; ++x)
                            strip.SetPixel(column * 48 + x, top + y,
                                Gdiplus::Color(255, static_cast<BYTE>(column * 20), static_cast<BYTE>(side * 4),
                                    static_cast<BYTE>(set * 200)));
                    }
                }
                top += side;
            }
        }
        return *Gdiplus::EncodeImage(Gdiplus::kPngEncoderClsid, strip.Pixels());
    }();
    static const ProgramResource resource{
        L"\"PNG\"", L"\"Icons\\Bench.png\"", png.data(), static_cast<DWORD>(png.size())};
    RegisterProgramResources({&resource, 1});
}
