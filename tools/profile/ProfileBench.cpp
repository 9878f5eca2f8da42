// Times 100 values written to the profile, with the flush that puts them in the file, beside one
// atomic write of a file of the same size: the best of several rounds each, in a profile folder of its
// own (the first argument). A measurement, not a test.

#include "platform/profile/ProfileFile.h"
#include "platform/profile/RegistryProfile.h"
#include "tools/BenchSeconds.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace {

constexpr int kValues = 100;
constexpr int kRounds = 5;
constexpr double kGoalRatio = 2.0;

// The values of a bar state: a few numbers and a text for each of several bars.
void WriteValues(CRegistryProfile& profile)
{
    for (int value = 0; value < kValues; ++value) {
        const std::wstring section = L"Bars-Bar" + std::to_wstring(value / 10);
        const std::wstring entry = L"Field" + std::to_wstring(value % 10);
        if (value % 5 == 0)
            profile.WriteProfileString(section.c_str(), entry.c_str(), L"1,59420,0,120,340");
        else
            profile.WriteProfileInt(section.c_str(), entry.c_str(), value * 37);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    setenv("VANTOR_HOME", folder.c_str(), 1);
    const std::filesystem::path file = folder / "Bench" / "Profile.xml";

    double values = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove(file);
        CRegistryProfile profile(L"Bench", L"Profile");
        values = std::min(values, SecondsOf([&] {
                              WriteValues(profile);
                              if (!profile.Flush())
                                  std::fprintf(stderr, "the profile was not written\n");
                          }));
    }

    const std::uintmax_t bytes = std::filesystem::file_size(file);
    const std::string text(bytes, 'x');
    const ProfileFile same(folder / "Bench" / "Same.xml");
    double single = std::numeric_limits<double>::max();
    for (int round = 0; round < kRounds; ++round) {
        single = std::min(single, SecondsOf([&] {
                              const std::optional<ProfileFile::Lock> lock = same.TakeLock();
                              if (!lock || !same.Replace(*lock, text))
                                  std::fprintf(stderr, "the file was not written\n");
                          }));
    }

    const double ratio = values / single;
    std::printf("best of %d: %d profile values written and flushed %.2f ms, one atomic write of %ju bytes %.2f ms, "
                "ratio %.2f (target %.0f or less: %s)\n",
                kRounds, kValues, values * 1e3, bytes, single * 1e3, ratio, kGoalRatio,
                ratio <= kGoalRatio ? "met" : "missed");
    return 0;
}
