/*
 * Defines the category objects declared in the header. Filter rules match the quoted names, so
 * changing one silently disables rules written for it.
 */
#include "app/logging.h"

Q_LOGGING_CATEGORY(lcApp, "velasca.app")
Q_LOGGING_CATEGORY(lcMesh, "velasca.mesh")
Q_LOGGING_CATEGORY(lcFormats, "velasca.formats")
Q_LOGGING_CATEGORY(lcView, "velasca.view")
Q_LOGGING_CATEGORY(lcPrinter, "velasca.printer")
Q_LOGGING_CATEGORY(lcCamera, "velasca.camera")
Q_LOGGING_CATEGORY(lcScan, "velasca.scan")
Q_LOGGING_CATEGORY(lcReconstruction, "velasca.reconstruction")
Q_LOGGING_CATEGORY(lcOnline, "velasca.online")
Q_LOGGING_CATEGORY(lcCalibration, "velasca.calibration")
