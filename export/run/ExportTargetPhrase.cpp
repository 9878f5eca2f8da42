#include "export/run/ExportTargetPhrase.h"

#include <array>

UINT GetExportTargetPhrase(unsigned target)
{
    // By target: the printer, PDF, images, presentation, e-mail, the slideshow (none), CSV text,
    // iCalendar, the database, Telegram and the website.
    static constexpr std::array<UINT, 14> kPhrases{0, 3914, 0, 0, 3813, 5812, 6624, 5780, 0, 5228, 5729, 6261, 6471, 5778};
    return target < kPhrases.size() ? kPhrases[target] : 0;
}
