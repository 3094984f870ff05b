#pragma once
// Installation settings of the online services: the services' base addresses
// and the keys they ask for. They come from the deployment file, never from
// the code; until it is read every value is empty and no request can succeed.
#include <QString>
#include <QUrl>

class QSettings;

struct OnlineSettings {
    QUrl accountBase;            // sign-in and member information (https)
    QUrl clientRegistrationBase; // client registration (https)
    QString apiKey;              // header "key" of the account requests
    QString clientSecret;        // header "groupid" of the client registration
};

OnlineSettings &onlineSettings();

// Reads the [Account] group of the deployment file into onlineSettings().
// Returns one line per value that is missing or of the wrong form; a value of
// the wrong form is still taken, the service then refuses it.
QStringList loadOnlineSettings(QSettings &file);
