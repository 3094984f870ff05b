#include "app/modallog.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>

namespace {

class ModalLog : public QObject
{
public:
    ModalLog(QString path, QStringList spared, QObject *owner)
        : QObject(owner), m_path(std::move(path)), m_spared(std::move(spared))
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &ModalLog::poll);
        m_timer.start();
    }

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // A window must be seen on two ticks in a row: showing it can run one
        // round of events before its modal loop starts, and closing it then
        // would leave that loop waiting for ever.
        if (!modal || modal != m_seen) {
            m_seen = modal;
            return;
        }
        if (m_spared.contains(QString::fromLatin1(modal->metaObject()->className())))
            return;
        m_seen = nullptr;
        QStringList parts{QString::fromLatin1(modal->metaObject()->className())};
        const auto labels = modal->findChildren<QLabel *>();
        // The text as read: the zero-width breaks a long word is given to
        // fit its label are not part of it.
        for (QLabel *label : labels) {
            if (!label->text().isEmpty())
                parts << label->text().remove(QChar(0x200B)).simplified();
        }
        QFile file(m_path);
        if (file.open(QIODevice::Append | QIODevice::Text))
            file.write(parts.join(QStringLiteral(" | ")).toUtf8() + '\n');
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
        else
            modal->close();
    }

    QString m_path;
    QStringList m_spared;
    QTimer m_timer;
    QPointer<QWidget> m_seen;
};

}

bool installModalLogFromEnvironment(QObject *owner)
{
    if (!qEnvironmentVariableIsSet("VELASCA_MODAL_LOG"))
        return false;
    new ModalLog(qEnvironmentVariable("VELASCA_MODAL_LOG"),
                 qEnvironmentVariable("VELASCA_MODAL_LOG_SPARE").split(QLatin1Char(','), Qt::SkipEmptyParts), owner);
    return true;
}
