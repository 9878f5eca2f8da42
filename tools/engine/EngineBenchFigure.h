#pragma once
// One line of the engine benchmark: the figure's name, the school's size, the workers, the seconds,
// the moves a second ("-" where there are none), the peak resident memory, the counts, and the goal.

#include <sys/resource.h>

#include <cstdio>
#include <string>

namespace bench {

struct EngineBenchRun {
    std::string size;
    int workers = 1;
};

inline long PeakResidentMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// The process's first touches of memory so far, which cost here far more than the work on them.
inline long PageFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt + usage.ru_majflt;
}

inline void PrintFigure(const char* name, const EngineBenchRun& run, double seconds, const std::string& counts,
                        double goalSeconds)
{
    std::printf("%s %s workers %d seconds %.6f moves/s - peak-MB %ld %s goal %.3f\n", name, run.size.c_str(),
                run.workers, seconds, PeakResidentMegabytes(), counts.c_str(), goalSeconds);
}

}  // namespace bench
