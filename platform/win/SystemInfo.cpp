#include "platform/win/SystemInfo.h"

#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <climits>

namespace {

constexpr DWORD kAllocationGranularity = 65536;

WORD Architecture()
{
#if defined(__x86_64__)
    return PROCESSOR_ARCHITECTURE_AMD64;
#elif defined(__aarch64__)
    return PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
    return PROCESSOR_ARCHITECTURE_INTEL;
#else
    return PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
}

}  // namespace

void GetSystemInfo(LPSYSTEM_INFO info)
{
    if (info == nullptr)
        return;
    *info = SYSTEM_INFO{};
    info->wProcessorArchitecture = Architecture();
    const long page = sysconf(_SC_PAGESIZE);
    info->dwPageSize = page > 0 ? static_cast<DWORD>(page) : 4096;
    info->dwAllocationGranularity = std::max(info->dwPageSize, kAllocationGranularity);
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(static_cast<UINT_PTR>(info->dwAllocationGranularity));
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(~UINT_PTR{0} >> 1);

    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        info->dwNumberOfProcessors = static_cast<DWORD>(CPU_COUNT(&set));
        constexpr int kMaskBits = static_cast<int>(sizeof(DWORD_PTR) * CHAR_BIT);
        for (int cpu = 0; cpu < kMaskBits && cpu < CPU_SETSIZE; ++cpu) {
            if (CPU_ISSET(cpu, &set))
                info->dwActiveProcessorMask |= DWORD_PTR{1} << cpu;
        }
    }
    if (info->dwNumberOfProcessors == 0) {
        const long online = sysconf(_SC_NPROCESSORS_ONLN);
        info->dwNumberOfProcessors = online > 0 ? static_cast<DWORD>(online) : 1;
    }
}
