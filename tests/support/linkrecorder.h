#pragma once
// Stands in for the desktop's opener of addresses: registered with
// QDesktopServices::setUrlHandler for a scheme, it records each address that
// would have been opened.
#include <QList>
#include <QObject>
#include <QUrl>

class LinkRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened << url; }
};
