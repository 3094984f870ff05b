#pragma once
// Installation settings of the online services: the services' base addresses
// and the keys they ask for. They come from the deployment file, never from
// the code; until it is read every value is empty and no request can succeed.
#include <QString>
#include <QStringList>
#include <QUrl>

class QSettings;

struct OnlineSettings {
    QUrl accountBase;            // sign-in and member information (https)
    QUrl clientRegistrationBase; // client registration (https)
    QString apiKey;              // header "key" of the account requests
    QString clientSecret;        // header "groupid" of the client registration

    QUrl formalUpdateBase;       // update check of the formal channel (https)
    QUrl testingUpdateBase;      // update check of the testing channel (https)
    QString updateAppId;         // names this application to the update check
    QStringList downloadHosts;   // the only hosts an installer is taken from

    QUrl usageLogBase;           // usage-log upload (https)
    QString usageLogKey;         // 16 characters, the usage record's AES key
    QString selfTestKey128;      // the crypto self-test's 16-character key
    QString selfTestKey256;      // the crypto self-test's 32-character key
};

OnlineSettings &onlineSettings();

// Reads the [Account], [Update], [UsageLog] and [Crypto] groups of the
// deployment file into onlineSettings().
// Returns one line per value that is missing or of the wrong form; a value of
// the wrong form is still taken, the service then refuses it.
QStringList loadOnlineSettings(QSettings &file);
