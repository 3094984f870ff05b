#pragma once
// A model file chooser that answers the import and export dialogs from
// lists and notes what each was asked.
#include "view/modelfilechooser.h"

#include <QStringList>

class ScriptedChooser : public ModelFileChooser
{
public:
    QStringList openAnswers;
    QStringList saveAnswers;
    QStringList captions;
    QStringList folders;
    QStringList filters;

    QString openFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter) override
    {
        note(caption, dir, filter);
        return openAnswers.isEmpty() ? QString() : openAnswers.takeFirst();
    }
    // The filter the user picks with each save answer; the first one when unset.
    QStringList chosenFilters;

    QString saveFileName(QWidget *, const QString &caption, const QString &dir, const QString &filter,
                         QString *selectedFilter) override
    {
        note(caption, dir, filter);
        const QString chosen = chosenFilters.isEmpty() ? filter.section(QStringLiteral(";;"), 0, 0)
                                                       : chosenFilters.takeFirst();
        if (selectedFilter)
            *selectedFilter = chosen;
        return saveAnswers.isEmpty() ? QString() : saveAnswers.takeFirst();
    }

private:
    void note(const QString &caption, const QString &dir, const QString &filter)
    {
        captions << caption;
        folders << dir;
        filters << filter;
    }
};
