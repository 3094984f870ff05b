#include "online/savedsignin.h"

#include "app/settings.h"
#include "online/networkstatus.h"
#include "online/usercache.h"

#include <QDebug>
#include <QSettings>

namespace {
// A value of another type (a list, a number written by hand) is not a token.
QString storedText(QSettings &store, const QString &key)
{
    const QVariant value = store.value(key);
    if (!value.isValid() || value.type() == QVariant::StringList || value.type() == QVariant::List)
        return QString();
    return value.toString();
}
}

SavedSignIn classifySavedSignIn(const QString &token, const QString &loginPicKey)
{
    return !token.isEmpty() && !loginPicKey.isEmpty() ? SavedSignIn::Complete : SavedSignIn::Incomplete;
}

QSettings *openDesignSuiteStore()
{
    return new QSettings(QStringLiteral("halvora"), QStringLiteral("corlinde"));
}

void decideSavedSignIn(QSettings &suiteStore, const NetworkStatus &network)
{
    UserToken = storedText(suiteStore, QStringLiteral("token"));
    UserLoginPicKey = storedText(suiteStore, QStringLiteral("loginPicKey"));

    if (classifySavedSignIn(UserToken, UserLoginPicKey) == SavedSignIn::Complete) {
        qDebug() << "Kesta have 2 KEY";
        flag_autoLogin = network.isOnline() && !LoginStatus;
        return;
    }
    qDebug() << "Kesta lost KEY";
    RemoveUserInfo();
    LoginStatus = false;
    suiteStore.setValue(QStringLiteral("token"), QString());
    suiteStore.setValue(QStringLiteral("loginPicKey"), QString());
    suiteStore.sync();
    flag_autoLogin = false;
}
