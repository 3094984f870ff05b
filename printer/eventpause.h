#pragma once
// The pause between printer commands: the calling slot waits while the
// thread goes on handling its events (replies, timer ticks, clicks), so a
// reply that comes meanwhile is handled at once, in the state set before the
// pause. The wait sleeps in an event loop rather than polling, so a pause
// costs no processor time.
class QObject;

// Waits `ms` milliseconds (a monotonic clock; never less) while events are
// handled. Ends early only when the application is quitting or `owner` is
// destroyed meanwhile. Returns whether `owner` still exists; the caller must
// not touch it otherwise.
bool pauseWithEvents(int ms, const QObject *owner);
