#pragma once
// The sibling scanning program that serves the family's other printers. Where
// its executable lies is an installation setting (the deployment file's
// "SiblingProgram/Executable"), an absolute path: a relative one would name
// whatever file of that name lies under the current folder.
#include <QObject>
#include <QString>
#include <QStringList>

class QSettings;

// The configured executable; empty when the installation names none or named
// one that is not absolute.
QString siblingProgramPath();

// Reads the setting from the deployment file (and forgets an earlier one);
// returns one line per problem found.
QStringList loadSiblingProgramSetting(QSettings &file);
void clearSiblingProgramSetting();

// Whether the sibling program is installed on this machine.
class DetectVelasca : public QObject
{
public:
    explicit DetectVelasca(QObject *parent = nullptr) : QObject(parent) {}
    ~DetectVelasca() override;

    // 1 when the configured executable exists as a file, 2 otherwise.
    int checkVelasca();

    // The executable looked for; empty until checkVelasca() runs.
    QString installPath;
};
