#pragma once
// Extra certificate authorities for the online services' TLS checks. Only
// tests use it: VELASCA_EXTRA_CA_FILE names a PEM file whose certificates are
// trusted in addition to the system's, so the application can reach a
// loopback server with a test-made authority. Verification stays on.
#include <QString>

// Adds the certificates of the PEM file to the default TLS configuration;
// returns how many were added (0 when the file is missing or holds none).
int trustExtraAuthorities(const QString &pemFile);

// trustExtraAuthorities() with VELASCA_EXTRA_CA_FILE when it is set.
void trustExtraAuthoritiesFromEnvironment();
