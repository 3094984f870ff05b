/*
 * Parses first, then checks scheme and host, so text without a scheme yields an empty address.
 */
#include "online/weblink.h"

QUrl webLink(const QString &text)
{
    const QUrl link(text, QUrl::TolerantMode);
    const QString scheme = link.scheme().toLower();
    if (!link.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || link.host().isEmpty())
        return QUrl();
    return link;
}
