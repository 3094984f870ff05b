/*
 * Hands out the chooser that asks for model file names and keeps the folder its dialogs start in.
 * The chooser and the folder are shared by the whole process and live in function-local statics. A
 * caller takes a start folder, asks the chooser for a name and passes the chosen name to
 * rememberModelFileFolder, which sets the start for the next dialog.
 */
#include "view/modelfilechooser.h"

#include "formats/modelfiletype.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
std::unique_ptr<ModelFileChooser> &installedChooser()
{
    static std::unique_ptr<ModelFileChooser> chooser;
    return chooser;
}

QString &lastFolder()
{
    static QString folder;
    return folder;
}
}

QString DialogFileChooser::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogFileChooser::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter, QString *selectedFilter)
{
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Set once before the dialog runs, because filterSelected reports later choices and not the
    // filter shown at first.
    dialog.setDefaultSuffix(filterSuffix(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                     [&dialog](const QString &chosen) { dialog.setDefaultSuffix(filterSuffix(chosen)); });
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    // A caller that does not need the filter may pass null.
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}

ModelFileChooser &modelFileChooser()
{
    std::unique_ptr<ModelFileChooser> &chooser = installedChooser();
    if (!chooser)
        chooser = std::make_unique<DialogFileChooser>();
    return *chooser;
}

void installModelFileChooser(std::unique_ptr<ModelFileChooser> chooser)
{
    installedChooser() = std::move(chooser);
}

QString modelFileFolder()
{
    const QString &folder = lastFolder();
    // The remembered folder may have been removed since, so it is checked at each use.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

void rememberModelFileFolder(const QString &chosenFile)
{
    lastFolder() = QFileInfo(chosenFile).absolutePath();
}

QString modelSaveFolder(const QString &workingFolder)
{
    const QString folder = modelFileFolder();
    // Canonical paths resolve links, so a link into the working folder is recognised too; the
    // result is empty when the path does not exist.
    const QString working = QFileInfo(workingFolder).canonicalFilePath();
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The added slash keeps a neighbour apart: /work/scan2 does not count as inside /work/scan.
    if (working.isEmpty() || (real != working && !real.startsWith(working + QLatin1Char('/'))))
        return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}
