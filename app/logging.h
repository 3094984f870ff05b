#pragma once
// One logging category per subsystem: library code writes its debug lines
// with qCDebug(lcMesh) and the like, never to standard output, so that a user
// or a test can switch a subsystem's lines on and off by its name, for
// example QT_LOGGING_RULES="velasca.mesh.debug=false;velasca.view=false" or
// QLoggingCategory::setFilterRules(). Every category is on by default.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcApp)          // velasca.app: start-up, settings, main window, dialogs
Q_DECLARE_LOGGING_CATEGORY(lcMesh)         // velasca.mesh: mesh model, cut, filter, selection
Q_DECLARE_LOGGING_CATEGORY(lcFormats)      // velasca.formats: PLY, OBJ and STL readers and writers
Q_DECLARE_LOGGING_CATEGORY(lcView)         // velasca.view: 3D view, GL drawer, model page
Q_DECLARE_LOGGING_CATEGORY(lcPrinter)      // velasca.printer: serial link and printer protocol
Q_DECLARE_LOGGING_CATEGORY(lcCamera)       // velasca.camera: cameras, crop regions, picture savers
Q_DECLARE_LOGGING_CATEGORY(lcScan)         // velasca.scan: scan session and reconstruction driver
// velasca.reconstruction: the reconstruction layer, each stage's time and
// every failure's cause
Q_DECLARE_LOGGING_CATEGORY(lcReconstruction)
// velasca.online: sign-in, update, banner. Its lines carry addresses, status
// codes and e-mail addresses at most: never a password, hash, salt, token,
// key or a reply body that holds one.
Q_DECLARE_LOGGING_CATEGORY(lcOnline)
Q_DECLARE_LOGGING_CATEGORY(lcCalibration)  // velasca.calibration: wizard and chessboard routine
