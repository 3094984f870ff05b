/*
 * Steers the calibration wizard from the printer's status codes and deletes the picture folder
 * with its contents. The step logic keeps nothing between calls: the caller passes in the current
 * state and takes back the next one, which may be CloseWizard instead of a State. The command
 * texts are fixed, settings included.
 */
#include "calibration/wizardsteps.h"

#include "printer/printerprotocol.h"

#include <QDir>
#include <QFileInfo>

namespace pp = printerprotocol;

namespace wizardsteps {

const QString CmdCalibrationPrepare = QStringLiteral("HLVv3/config=scancalibprepare");
const QString CmdCalibrationFirstTurn = QStringLiteral("HLVv3/config=scan:{\"SPEED\":20,\"ANGLE\":-12,\"TASK\":\"START\"}");
const QString CmdCalibrationTurn = QStringLiteral("HLVv3/config=scan:{\"SPEED\":60,\"ANGLE\":2,\"TASK\":\"START\"}");
const QString CmdCalibrationResultOk = QStringLiteral("HLVv3/config=scancalibresult:ok");
const QString CmdCalibrationResultFail = QStringLiteral("HLVv3/config=scancalibresult:fail");
const QString CmdCalibrationCancel = QStringLiteral("HLVv3/config=scancalibcancel");

int nextState(int state, int code, int result)
{
    switch (state) {
    case WaitingForMode:
        return code == pp::StatusCalibrationMode ? ClearTurntable : state;
    case ClearTurntable:
        if (code == pp::StatusBusy)
            return Homing;
        return code == pp::StatusReady ? CloseWizard : state;
    // Any code but busy ends homing, StatusReady included; the wizard then closes only if
    // StatusReady comes again in PlaceBoard.
    case Homing:
        return code != pp::StatusBusy ? PlaceBoard : state;
    case PlaceBoard:
        if (code == pp::StatusBoardPlaced)
            return Preview;
        return code == pp::StatusReady ? CloseWizard : state;
    case Preview:
    case Completed:
        return code == pp::StatusReady ? CloseWizard : state;
    // StatusReady does not close the wizard here. Only the acknowledgement moves it on, and any
    // result other than 0 leads to Failed.
    case Photographing:
        if (code == pp::StatusResultTaken)
            return result == 0 ? Completed : Failed;
        return state;
    case Failed:
        if (code == pp::StatusCalibrationMode)
            return ClearTurntable;
        return code == pp::StatusReady ? CloseWizard : state;
    default:
        return state;
    }
}

bool closeSendsCancel(int code)
{
    return code == pp::StatusReady || code == pp::StatusCalibrationMode || code == pp::StatusBoardPlaced
           || code == pp::StatusResultTaken;
}

QString pictureFolder(const QString &appData)
{
    return appData + QStringLiteral("/CalibrationImages");
}

bool removeFolder(const QString &path)
{
    QDir dir(path);
    if (!dir.exists())
        return true;
    // Without Hidden and System, dot files and broken links would go unlisted, and the final
    // rmdir(), which takes only empty folders, would fail.
    const QFileInfoList entries = dir.entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::DirsFirst);
    for (const QFileInfo &entry : entries) {
        // isDir() follows links, so a link to a folder is removed as a file; descending into it
        // would empty the folder it points to.
        const bool removed = entry.isDir() && !entry.isSymLink() ? removeFolder(entry.absoluteFilePath())
                                                                : QFile::remove(entry.absoluteFilePath());
        if (!removed)
            return false;
    }
    return dir.rmdir(dir.absolutePath());
}

}
