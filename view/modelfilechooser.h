#pragma once
// Where the model page's import and export get their file names from: the
// toolkit's file dialogs in the application, a scripted chooser in tests.
// An empty result means the user cancelled.
#include <QString>

#include <memory>

class QWidget;

class ModelFileChooser
{
public:
    virtual ~ModelFileChooser() = default;
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                                 const QString &filter) = 0;
};

// QFileDialog::getOpenFileName and QFileDialog::getSaveFileName.
class DialogFileChooser : public ModelFileChooser
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
};

// The chooser in use; the dialogs unless another one was installed.
ModelFileChooser &modelFileChooser();
// Replaces the chooser in use; a null one puts the dialogs back.
void installModelFileChooser(std::unique_ptr<ModelFileChooser> chooser);
