#pragma once
// How far this process's resident memory rose while a piece of code ran: the
// peak mark is reset when the measure starts, and the growth is the peak
// above the memory resident then.
#include "bench/procmemory.h"

class PeakGrowth
{
public:
    PeakGrowth()
    {
        resetPeak();
        m_startKb = statusKb("VmRSS");
    }
    // Megabytes (MiB) above the start at the highest point so far.
    double mib() const { return double(statusKb("VmHWM") - m_startKb) / 1024.0; }

private:
    long m_startKb;
};
