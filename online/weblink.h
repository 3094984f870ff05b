#pragma once
// Addresses from settings or outside files that are handed to the system's
// browser: only web addresses are.
#include <QString>
#include <QUrl>

// The text read as an address (tolerant mode) when it is an http or https
// address with a host; an empty address otherwise (a file, a program's
// scheme, nothing at all), which opens nothing.
QUrl webLink(const QString &text);
