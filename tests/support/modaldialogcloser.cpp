/*
 * A repeating timer drives poll(), which copies a modal window's names and label texts into
 * m_closed before closing it, so sawText() searches those copies and needs no live window.
 */
#include "support/modaldialogcloser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>

ModalDialogCloser::ModalDialogCloser(QObject *parent, int intervalMs) : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &ModalDialogCloser::poll);
    m_timer.start();
}

bool ModalDialogCloser::sawText(const QString &text) const
{
    for (const ClosedDialog &d : m_closed) {
        if (d.texts.contains(text))
            return true;
    }
    return false;
}

void ModalDialogCloser::poll()
{
    QWidget *modal = QApplication::activeModalWidget();
    // A null or different window restarts the wait; m_seen turns null by itself when its window is
    // destroyed, so a new one at the same address is not mistaken for it.
    if (!modal || modal != m_seen) {
        m_seen = modal;
        return;
    }
    // A window that stays open after this needs two more ticks, and is then recorded a second
    // time.
    m_seen = nullptr;
    ClosedDialog record;
    record.className = QString::fromLatin1(modal->metaObject()->className());
    record.objectName = modal->objectName();
    record.windowTitle = modal->windowTitle();
    const auto labels = modal->findChildren<QLabel *>();
    // The text as read: without the zero-width breaks a long word is given
    // to fit its label.
    for (QLabel *label : labels) {
        if (!label->text().isEmpty())
            record.texts.append(label->text().remove(QChar(0x200B)));
    }
    m_closed.append(record);
    if (auto *dialog = qobject_cast<QDialog *>(modal))
        dialog->reject();
    else
        modal->close();
}
