#pragma once
// Keeps every message the process logs (debug lines of every category
// switched on) while still handing each to the test framework's handler, so
// a test can search everything that was logged.
#include <QString>
#include <QStringList>

namespace logcapture {

// Call from initTestCase(): the framework installs its own handler when the
// test run starts, and this one forwards to it.
void start();

// Every message so far, one entry per message ("category: text").
QStringList messages();

// The messages that contain `needle`.
QStringList containing(const QString &needle);

}
