#pragma once
// Where the model page's import and export get their file names from: the
// toolkit's file dialogs in the application, a scripted chooser in tests.
// An empty result means the user cancelled. The save dialog also tells which
// of its filters was chosen.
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
                                 const QString &filter, QString *selectedFilter) = 0;
};

// The toolkit's open and save dialogs; the save dialog adds the chosen
// filter's suffix to a name typed without one before it asks about
// replacing a file.
class DialogFileChooser : public ModelFileChooser
{
public:
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter, QString *selectedFilter) override;
};

// The chooser in use; the dialogs unless another one was installed.
ModelFileChooser &modelFileChooser();
// Replaces the chooser in use; a null one puts the dialogs back.
void installModelFileChooser(std::unique_ptr<ModelFileChooser> chooser);

// The folder the model page's dialogs open in: that of the last model file
// opened or saved through them in this session, or the home folder.
QString modelFileFolder();
void rememberModelFileFolder(const QString &chosenFile);

// The folder the export's dialog opens in: modelFileFolder(), but never the
// scan's working folder or a folder inside it, whose files the next scan
// replaces: the documents folder then (the home folder without one).
QString modelSaveFolder(const QString &workingFolder);
