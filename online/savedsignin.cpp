#include "online/savedsignin.h"

#include "app/logging.h"
#include "app/settings.h"
#include "online/networkstatus.h"
#include "online/usercache.h"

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

void writeSuiteEntries(QSettings &store, const QString &token, const QString &loginPicKey)
{
    store.setValue(QStringLiteral("token"), token);
    store.setValue(QStringLiteral("loginPicKey"), loginPicKey);
    store.sync();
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
        qCDebug(lcOnline) << "Kesta have 2 KEY";
        flag_autoLogin = network.isOnline() && !LoginStatus;
        return;
    }
    qCDebug(lcOnline) << "Kesta lost KEY";
    RemoveUserInfo();
    LoginStatus = false;
    writeSuiteEntries(suiteStore, QString(), QString());
    flag_autoLogin = false;
}

void rememberSignedInUser(QSettings &suiteStore)
{
    writeSuiteEntries(suiteStore, UserToken, UserLoginPicKey);
    if (UserThumbnailPath.isEmpty() || !UserThumbnail.save(UserThumbnailPath))
        qCDebug(lcOnline) << "saved-user picture not written";
    EditUserInfo(UserInfoPath, UserName, UserEmail, UserThumbnailPath);
}

void signOut(QSettings &suiteStore)
{
    LoginStatus = false;
    RemoveUserInfo();
    writeSuiteEntries(suiteStore, QString(), QString());
}
