#pragma once
#include <QString>

namespace testenv {
// Folder of the running test's sources (fixtures committed beside the test).
QString sourceDir();
// A folder for artefacts a test keeps (screenshots), created on demand.
QString artefactDir();

// The test log is not safe against a message from another thread while it
// moves on to the next test function or data row (it reads that row's name),
// and the main window's picture savers log from their own threads. From this
// call on, the main thread's messages reach the test log as before and the
// other threads' messages go straight to the error stream. Call it in
// initTestCase(), once the test log has taken the messages over.
void keepWorkerThreadMessagesOffTheTestLog();

// Loads the identifiers (usbids.ini) the build put beside the test, as the
// program loads its own beside its executable; false when they are missing
// or unreadable.
bool loadBuildDeployment();
}
