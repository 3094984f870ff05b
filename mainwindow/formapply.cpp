/*
 * Connects tables keyed by object name to the live widgets and actions of a form. The apply
 * functions walk their table in order, search the form for each row, and log a name they cannot
 * use before going on, so one absent control does not stop the rest. LayoutTarget searches once,
 * on construction, and answers from its stored pointers afterwards. missingObjects repeats the
 * searches without changing the form.
 */
#include "mainwindow/formapply.h"

#include "app/logging.h"

#include <QAction>
#include <QCoreApplication>
#include <QWidget>

namespace formapply {

namespace {

QObject *findNamed(QObject *root, const char *name)
{
    const QString n = QString::fromLatin1(name);
    // findChild looks only at descendants, so the root's own name has to be compared separately.
    // The result is null when nothing matches.
    if (root->objectName() == n)
        return root;
    return root->findChild<QObject *>(n);
}

}

// The list has one slot per item, null where the form has no such widget, so an item's value is
// also its index. The pointers are neither owned nor tracked: the widgets must outlive this
// object.
LayoutTarget::LayoutTarget(QObject *root) : widgets(pagelayout::ItemCount, nullptr)
{
    for (int i = 0; i < pagelayout::ItemCount; ++i) {
        const char *name = pagelayout::objectName(pagelayout::Item(i));
        widgets[i] = qobject_cast<QWidget *>(findNamed(root, name));
        if (!widgets[i])
            qCWarning(lcApp).noquote() << "layout: no widget" << name;
    }
}

QWidget *LayoutTarget::widget(pagelayout::Item item) const
{
    return widgets.value(int(item));
}

QRect LayoutTarget::geometry(pagelayout::Item item) const
{
    const QWidget *w = widget(item);
    return w ? w->geometry() : QRect();
}

void LayoutTarget::setGeometry(pagelayout::Item item, const QRect &rect)
{
    if (QWidget *w = widget(item))
        w->setGeometry(rect);
}

void applyStyleSheets(QObject *root, const QVector<outlookstyle::Assignment> &table)
{
    for (const outlookstyle::Assignment &a : table) {
        // setStyleSheet replaces the widget's whole sheet, so if a name occurs twice the later row
        // wins.
        if (QWidget *w = qobject_cast<QWidget *>(findNamed(root, a.objectName)))
            w->setStyleSheet(outlookstyle::sheet(a.sheet));
        else
            qCWarning(lcApp).noquote() << "style: no widget" << a.objectName;
    }
}

void applyVisibility(QObject *root, const QVector<controlvisibility::Row> &rows)
{
    using controlvisibility::Change;
    for (const controlvisibility::Row &row : rows) {
        QObject *o = findNamed(root, row.objectName);
        if (QWidget *w = qobject_cast<QWidget *>(o)) {
            // Keep must be ruled out first; the comparison with On alone would treat it as Off and
            // disable the control.
            if (row.enabled != Change::Keep)
                w->setEnabled(row.enabled == Change::On);
            if (row.visible != Change::Keep)
                w->setVisible(row.visible == Change::On);
        } else if (QAction *a = qobject_cast<QAction *>(o)) {
            if (row.enabled != Change::Keep)
                a->setEnabled(row.enabled == Change::On);
            if (row.visible != Change::Keep)
                a->setVisible(row.visible == Change::On);
        } else {
            qCWarning(lcApp).noquote() << "visibility: no widget or action" << row.objectName;
        }
    }
}

void applyToolTips(QObject *root, const QVector<tooltips::Entry> &table)
{
    for (const tooltips::Entry &e : table) {
        // The text is translated at the moment of the call, so after a language change the tool
        // tips stay as they are until this runs again.
        if (QWidget *w = qobject_cast<QWidget *>(findNamed(root, e.objectName)))
            w->setToolTip(QCoreApplication::translate("MainWindow", e.source));
        else
            qCWarning(lcApp).noquote() << "tool tip: no widget" << e.objectName;
    }
}

QStringList missingObjects(QObject *root)
{
    QStringList missing;
    auto check = [&](const char *name, bool actionAllowed) {
        QObject *o = findNamed(root, name);
        // An object of the wrong type counts as missing, just as the apply functions would skip
        // it. Actions are accepted only for the visibility table, since only applyVisibility
        // handles them.
        const bool ok = qobject_cast<QWidget *>(o) || (actionAllowed && qobject_cast<QAction *>(o));
        if (!ok && !missing.contains(QLatin1String(name)))
            missing.append(QString::fromLatin1(name));
    };
    for (int i = 0; i < pagelayout::ItemCount; ++i)
        check(pagelayout::objectName(pagelayout::Item(i)), false);
    for (const outlookstyle::Assignment &a : outlookstyle::styleTable(0))
        check(a.objectName, false);
    // The service mode changes a value in the table but no name, so either argument checks the
    // same objects.
    for (const controlvisibility::Row &r : controlvisibility::startTable(false))
        check(r.objectName, true);
    for (const tooltips::Entry &e : tooltips::table())
        check(e.objectName, false);
    return missing;
}

}
