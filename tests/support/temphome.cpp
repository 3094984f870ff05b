/*
 * Makes one temporary folder on the first call, points the process's environment at it, and
 * returns that same path on later calls.
 */
#include "support/temphome.h"

#include <QDir>

namespace testenv {

QString useTemporaryHome()
{
    // Never destroyed, so the folder is not removed while static destructors still run.
    static QTemporaryDir *home = nullptr;
    if (!home) {
        home = new QTemporaryDir(QDir::tempPath() + QStringLiteral("/velasca-home-XXXXXX"));
        const QByteArray path = QFile::encodeName(home->path());
        qputenv("HOME", path);
        qputenv("XDG_CONFIG_HOME", path + "/.config");
        qputenv("XDG_DATA_HOME", path + "/.local/share");
        qputenv("XDG_CACHE_HOME", path + "/.cache");
        qputenv("XDG_DOWNLOAD_DIR", path + "/Downloads");
        QDir().mkpath(home->path() + QStringLiteral("/Downloads"));
    }
    return home->path();
}

}
