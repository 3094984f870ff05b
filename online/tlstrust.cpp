/*
 * Adds certificates to the process-wide default TLS configuration, which connections set up later
 * start from, so it has to run before the first online request.
 */
#include "online/tlstrust.h"

#include "app/logging.h"

#include <QSslCertificate>
#include <QSslConfiguration>

int trustExtraAuthorities(const QString &pemFile)
{
    const QList<QSslCertificate> certificates = QSslCertificate::fromPath(pemFile, QSsl::Pem);
    if (certificates.isEmpty()) {
        qCWarning(lcOnline) << "no certificate authority in" << pemFile;
        return 0;
    }
    // This is a copy: the added authorities take effect only once it is set as the default again.
    QSslConfiguration config = QSslConfiguration::defaultConfiguration();
    config.addCaCertificates(certificates);
    QSslConfiguration::setDefaultConfiguration(config);
    return certificates.size();
}

void trustExtraAuthoritiesFromEnvironment()
{
    const QString file = qEnvironmentVariable("VELASCA_EXTRA_CA_FILE");
    if (!file.isEmpty())
        trustExtraAuthorities(file);
}
