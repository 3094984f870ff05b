/*
 * Judges a measured radius and height against one shared reference value. check() takes the radius
 * from the first line of the profile file and the height from its caller, and compare() works out
 * both errors and the message. A file that cannot be opened or has too short a first line yields a
 * default Outcome and a log line.
 */
#include "calibration/servicecheck.h"

#include "app/logging.h"

#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <cmath>

namespace servicecheck {

QString profilePath(const QString &appData)
{
    return appData + QStringLiteral("/temp/profile_final.txt");
}

Outcome compare(float radius, float height)
{
    const float eR = std::fabs(radius - ReferenceValue);
    // Scaled before the division, so that errors of exactly five percent
    // come out as exactly 5.
    const float pR = eR * 100.0f / ReferenceValue;
    const float eH = std::fabs(height - ReferenceValue);
    const float pH = eH * 100.0f / ReferenceValue;
    const auto plain = [](float v) { return QString::number(double(v), 'f', 2); };
    Outcome outcome;
    outcome.message = QStringLiteral("\nRadius = ") + QString::number(double(radius), 'g', 6)
                      + QStringLiteral("\nRadiusError = ") + plain(eR) + QStringLiteral("(") + plain(pR)
                      + QStringLiteral("%)") + QStringLiteral("\n\n\nHeight = ") + QString::number(double(height), 'g', 6)
                      + QStringLiteral("\nHeightError = ") + plain(eH) + QStringLiteral("(") + plain(pH)
                      + QStringLiteral("%)");
    // Both errors must keep the limit, and an error exactly on it passes.
    outcome.pass = pR <= LimitPercent && pH <= LimitPercent;
    return outcome;
}

Outcome check(const QString &profileFile, float modelHeight)
{
    QFile file(profileFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        qCDebug(lcPrinter) << "CheckModelStatus: cannot open" << profileFile;
        return Outcome();
    }
    QTextStream in(&file);
    // Empty parts count as fields: two spaces in "1  3" make the 3 the third field. An empty file
    // gives one empty field and is turned down below.
    const QStringList fields = in.readLine().split(QLatin1Char(' '), Qt::KeepEmptyParts);
    if (fields.size() < 3) {
        qCDebug(lcPrinter) << "CheckModelStatus: the profile's first line has fewer than three fields";
        return Outcome();
    }
    // Text that is no number converts to 0, which compare() reports as a radius error of 100
    // percent.
    return compare(fields.at(2).toFloat(), modelHeight);
}

}
