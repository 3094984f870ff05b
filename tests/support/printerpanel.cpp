/*
 * Leads the simulated printer from busy to out of scanner mode, each change made when the
 * application's log shows the matching moment. The changes go into the simulator's state, which it
 * reads when it answers the next status query.
 */
#include "support/printerpanel.h"

#include "support/appinstallation.h"
#include "support/printersimulator.h"

#include <limits>

bool leaveScannerModeAsTheLightIsAsked(const AppInstallation &install, const QProcess &app, PrinterSimulator &printer,
                                       int ms, QString *missing)
{
    auto fail = [missing](const char *step) {
        if (missing)
            *missing = QString::fromLatin1(step);
        return false;
    };
    if (!install.waitForLog(app, QStringLiteral("cam-b: opened"), ms).hasMatch())
        return fail("the cameras did not open");
    // Each busy answer counts this down by one, so it starts too high to run out.
    printer.state().busyPolls = std::numeric_limits<int>::max();
    // A busy answer handled in an environment light's state (40 to 46).
    if (!install.waitForLog(app, QStringLiteral("Exchange light[\\s\\S]*\"j:9801\"\\n[^\\n]*flag_FWindex =  4\\d"), ms)
             .hasMatch())
        return fail("the window did not ask for its light");
    printer.state().busyPolls = 0;
    printer.state().scannerMode = false;
    return true;
}
