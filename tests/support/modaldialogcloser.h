#pragma once
// Records and closes every modal window that comes up while it is installed,
// so that code under test that runs a modal dialog (exec) does not hang the
// test. It polls QApplication::activeModalWidget() from a timer, which also
// fires inside the dialog's own event loop. A window is closed only when it
// is seen on two ticks in a row: show() can run one round of events before
// exec() starts its loop, and a dialog closed then leaves exec() waiting.
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

struct ClosedDialog {
    QString className;
    QString objectName;
    QString windowTitle;
    QStringList texts;  // texts of the labels inside, in child order
};

class ModalDialogCloser : public QObject
{
    Q_OBJECT

public:
    explicit ModalDialogCloser(QObject *parent = nullptr, int intervalMs = 20);

    const QList<ClosedDialog> &closed() const { return m_closed; }
    // True when some closed dialog showed a label text equal to `text`.
    bool sawText(const QString &text) const;
    void clear() { m_closed.clear(); }

private:
    void poll();

    QTimer m_timer;
    QList<ClosedDialog> m_closed;
    QPointer<QWidget> m_seen;
};
