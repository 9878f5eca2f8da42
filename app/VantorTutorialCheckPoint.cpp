/*
 * Keeps one process-wide reporter in an atomic pointer, loaded once per report so that the pointer
 * tested is the pointer called.
 */
#include "app/VantorTutorialCheckPoint.h"

#include <atomic>

namespace {

std::atomic<TutorialCheckPointReporter> g_reporter{nullptr};

}  // namespace

void SetTutorialCheckPointReporter(TutorialCheckPointReporter reporter)
{
    g_reporter.store(reporter);
}

void NotifyTutorialCheckPoint(const CTutorialCheckPoint& checkPoint)
{
    if (const TutorialCheckPointReporter reporter = g_reporter.load())
        reporter(checkPoint);
}
