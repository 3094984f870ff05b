#pragma once
// Debug lines of the online services. They carry addresses, status codes and
// e-mail addresses at most: never a password, hash, salt, token, key or a
// reply body that holds one.
#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOnline)
