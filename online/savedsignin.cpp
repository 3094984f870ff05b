#include "online/savedsignin.h"

#include "app/logging.h"
#include "app/settings.h"
#include "formats/fileaccess.h"
#include "online/networkstatus.h"
#include "online/usercache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// The store holds the sign-in token and the client key: only its owner may
// read it. The file is made (empty) and narrowed before anything is written
// into it; a rewrite keeps the mode of the file it replaces.
void keepOwnerOnly(const QString &fileName, bool create)
{
    if (create)
        QDir().mkpath(QFileInfo(fileName).absolutePath());
    QString cause;
    if (!fileaccess::keepOwnerOnly(fileName, create, &cause))
        qCWarning(lcOnline).noquote() << "the design suite's store cannot be made private:" << cause;
}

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
    keepOwnerOnly(store.fileName(), true);
    store.setValue(QStringLiteral("token"), token);
    store.setValue(QStringLiteral("loginPicKey"), loginPicKey);
    store.sync();
    keepOwnerOnly(store.fileName(), false);
}
}

SavedSignIn classifySavedSignIn(const QString &token, const QString &loginPicKey)
{
    return !token.isEmpty() && !loginPicKey.isEmpty() ? SavedSignIn::Complete : SavedSignIn::Incomplete;
}

QSettings *openDesignSuiteStore()
{
    auto *store = new QSettings(QStringLiteral("halvora"), QStringLiteral("corlinde"));
    // A store the design suite (or an earlier run) left readable to others is
    // narrowed as soon as it is opened.
    keepOwnerOnly(store->fileName(), false);
    return store;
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
    writeSavedUser();
}

void signOut(QSettings &suiteStore)
{
    LoginStatus = false;
    RemoveUserInfo();
    writeSuiteEntries(suiteStore, QString(), QString());
}
