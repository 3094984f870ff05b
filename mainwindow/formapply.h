#pragma once
// Applies the main window's widget-free tables (layout rows, style sheets,
// start visibility, tool tips) to the widgets of a form, found by their
// object names under one root object.
#include "mainwindow/controlvisibility.h"
#include "mainwindow/outlookstyle.h"
#include "mainwindow/pagelayout.h"
#include "mainwindow/tooltips.h"

#include <QVector>

class QObject;
class QWidget;

namespace formapply {

// The page layout's widgets under root; a widget the form lacks reads as an
// empty rectangle and ignores its row.
class LayoutTarget : public pagelayout::Target
{
public:
    explicit LayoutTarget(QObject *root);
    QRect geometry(pagelayout::Item item) const override;
    void setGeometry(pagelayout::Item item, const QRect &rect) override;
    QWidget *widget(pagelayout::Item item) const;

private:
    QVector<QWidget *> widgets;
};

void applyStyleSheets(QObject *root, const QVector<outlookstyle::Assignment> &table);

// Widgets and actions alike; each entry is first enabled or disabled, then
// shown or hidden.
void applyVisibility(QObject *root, const QVector<controlvisibility::Row> &rows);

// Tool tips looked up in the "MainWindow" translation context.
void applyToolTips(QObject *root, const QVector<tooltips::Entry> &table);

// Names of the table entries that root does not hold (for the log and tests).
QStringList missingObjects(QObject *root);

}
