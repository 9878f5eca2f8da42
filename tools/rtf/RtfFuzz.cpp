// libFuzzer target of the RTF reader (tools/fuzz rtf): any bytes are read as RTF, its pictures made
// into objects, and what comes out must be whole (a paragraph format for each paragraph, runs that
// cover the text) and read back alike from what the writer writes of it.

#include "platform/richedit/RichPicture.h"
#include "platform/richedit/RtfReader.h"
#include "platform/richedit/RtfWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <string_view>

namespace {

bool IsWhole(const RichFragment& fragment)
{
    const auto marks = static_cast<std::size_t>(std::ranges::count(fragment.text, kParagraphMark));
    const std::size_t covered = std::accumulate(fragment.runs.begin(), fragment.runs.end(), std::size_t{0},
        [](std::size_t sum, const RichRun& run) { return sum + run.length; });
    return fragment.paragraphs.size() == marks + 1 && covered == fragment.text.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view rtf(reinterpret_cast<const char*>(data), size);
    const RtfReader::PictureMaker pictures = [](const ArgbImage& image, SIZEL shown) {
        return RichPicture::OfImage(image, shown);
    };
    const RtfReader::Result read = RtfReader::Read(rtf, RichCharFormat{}, pictures);
    if (!IsWhole(read.fragment))
        std::abort();
    const RtfReader::Result again = RtfReader::Read(RtfWriter::Write(read.fragment), RichCharFormat{}, pictures);
    if (!again.complete || !IsWhole(again.fragment) || again.fragment.text != read.fragment.text
        || again.fragment.paragraphs != read.fragment.paragraphs)
        std::abort();
    return 0;
}
