#include "views/dialogs/VantorDlgRestoreFile.h"

namespace {

constexpr double kSecondsPerDay = 86400.0;

}  // namespace

int CompareRestoreFilesByTime(const CVantorDlgRestoreFile& first, const CVantorDlgRestoreFile& second)
{
    const double days = (second.stamp - first.stamp).GetTotalDays();
    const double halfSecond = 0.5 / kSecondsPerDay;
    return static_cast<int>((days + (days < 0 ? -halfSecond : halfSecond)) * kSecondsPerDay);
}
