#include "view/modelfilechooser.h"

#include <QFileDialog>

namespace {
std::unique_ptr<ModelFileChooser> &installedChooser()
{
    static std::unique_ptr<ModelFileChooser> chooser;
    return chooser;
}
}

QString DialogFileChooser::openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QString DialogFileChooser::saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                        const QString &filter)
{
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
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
