#pragma once
// The tests' look at the scan session's counters that its own work alone
// moves (camera frames, the capture's ticks, the reconstruction's progress):
// a test that puts a whole session away from its start values sets them
// here. Everything else is reached through ScanSession's own members.
#include "scan/scansession.h"

class ScanSessionProbe
{
public:
    explicit ScanSessionProbe(ScanSession &s) : m_s(s) {}

    qint32 &cameraLockCountB() const { return m_s.m_cameraLockCountB; }
    qint32 &cameraLockCountT() const { return m_s.m_cameraLockCountT; }
    qint32 &frameCountB() const { return m_s.m_frameCountB; }
    qint32 &frameCountT() const { return m_s.m_frameCountT; }
    bool &flag_SaveFrameTurn() const { return m_s.m_flag_SaveFrameTurn; }
    qint32 &progressPercent() const { return m_s.m_progressPercent; }
    bool &flag_ProgressFirst() const { return m_s.m_flag_ProgressFirst; }

private:
    ScanSession &m_s;
};

inline ScanSessionProbe peek(ScanSession &s)
{
    return ScanSessionProbe(s);
}
