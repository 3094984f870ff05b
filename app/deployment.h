#pragma once
// Installation-supplied settings: the USB identifiers of the printer family
// and the cameras, the per-language web links of the account service, the
// online services' addresses and keys (online/onlinesettings.h) and where the
// sibling scanning program is installed (printer/siblingprogram.h).
#include <QString>
#include <QStringList>

struct DeploymentLoadResult {
    bool ok = false;
    QString path;        // the file that was read (empty when none was found)
    QStringList errors;  // one line per problem found
};

// Where the deployment file is looked for: beside the executable, then in the
// application-data folder. Returns the first that exists, or an empty text.
QString findDeploymentFile();

// Reads the identifiers into the USB globals of constants.h and the link
// tables of language.h. When the file is missing or any identifier is
// malformed or breaks a relation (case pair, hex/decimal pair), every USB
// identifier is left empty, so no device can match by accident; the errors
// say why. Links and online settings are taken even when the identifiers are
// wrong.
DeploymentLoadResult loadDeploymentSettings(const QString &path);
