#pragma once
// A stand-in for the person at the screen, chosen through the environment:
// when VELASCA_MODAL_LOG names a file, every modal window that comes up is
// written to it as one line (its class name, then the texts of its labels,
// separated by " | ") and closed as if cancelled, so an unattended run goes
// on. Windows whose class is named in VELASCA_MODAL_LOG_SPARE (separated by
// commas) are neither logged nor closed: a test answers them itself. Without
// VELASCA_MODAL_LOG nothing is installed.
class QObject;

// Installs the watch on the application when the variable is set; the watch
// lives as a child of `owner`. Returns whether it was installed.
bool installModalLogFromEnvironment(QObject *owner);
