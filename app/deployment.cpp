/*
 * Finds the installation's INI file and turns it into the program's global settings. The path from
 * findDeploymentFile() goes to loadDeploymentSettings(), which first takes the links and hands the
 * open file to the online and sibling-program loaders, then reads the USB identifiers into locals,
 * checks them against each other and publishes them together. Problems with identifiers collect in
 * the result and withhold the whole set; problems from the other two loaders are only logged.
 */
#include "app/deployment.h"

#include "app/constants.h"
#include "app/language.h"
#include "online/onlinesettings.h"
#include "printer/siblingprogram.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>

namespace {

// Appended to each candidate folder, and also named in the error when no path was given.
const char FileName[] = "usbids.ini";

// Accepts exactly four hexadecimal digits in either case. "00fF" passes; "0FF" is too short and
// "0x0F" fails on the x.
bool isHex4(const QString &v)
{
    static const QRegularExpression re(QStringLiteral("^[0-9A-Fa-f]{4}$"));
    return re.match(v).hasMatch();
}

// Every identifier global has to be listed here as well as in the assignments at the end of
// loadDeploymentSettings(); one left out would keep its old value after a failed reload.
void clearUsbIdentifiers()
{
    for (QString *s : {&PrinterPidRemovalCheck, &PrinterPidColor, &PrinterPidOther1, &PrinterPidOther2,
                       &PrinterPidOther3, &PrinterVidLower, &PrinterVidUpper, &BottomCameraPidHex,
                       &TopCameraPidHex, &BottomCameraPidDec, &TopCameraPidDec, &CameraVidUpper,
                       &CameraVidLower, &CameraVidDec, &AltBottomCameraPidHex, &AltTopCameraPidHex})
        s->clear();
}

} // namespace

QString findDeploymentFile()
{
    QStringList candidates;
    // applicationDirPath() needs the application object, so without one this candidate is skipped.
    if (QCoreApplication::instance())
        candidates << QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(FileName);
    // The folder depends on the application and organisation names, so these must be set before
    // the search.
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (!data.isEmpty())
        candidates << data + QLatin1Char('/') + QLatin1String(FileName);
    // isFile() passes over a folder that happens to bear the file's name.
    for (const QString &c : candidates)
        if (QFileInfo(c).isFile())
            return c;
    return QString();
}

DeploymentLoadResult loadDeploymentSettings(const QString &path)
{
    DeploymentLoadResult result;
    result.path = path;
    // Clearing comes before any early return, so a failed reload cannot leave identifiers from an
    // earlier file in force. The link tables are not cleared: a link missing from the new file
    // keeps its previous value.
    clearUsbIdentifiers();
    clearSiblingProgramSetting();

    // QSettings treats a missing file as an empty one without reporting an error, so existence has
    // to be tested separately.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        result.errors << QStringLiteral("deployment file %1 not found").arg(path.isEmpty() ? QLatin1String(FileName) : path);
        qWarning().noquote() << "USB identifiers unavailable:" << result.errors.join(QStringLiteral("; "));
        return result;
    }

    QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        result.errors << QStringLiteral("deployment file %1 is not a readable INI file").arg(path);
        qWarning().noquote() << "USB identifiers unavailable:" << result.errors.join(QStringLiteral("; "));
        return result;
    }

    // Row numbers are values of LanguageIndex: Links/Register0 is the link for en_US,
    // Links/Register6 the one for de_DE. An absent or empty key leaves its row alone.
    for (int row = 0; row < RegisterLinkList.size(); ++row) {
        const QString link = file.value(QStringLiteral("Links/Register%1").arg(row)).toString();
        if (!link.isEmpty())
            RegisterLinkList[row] = link;
    }
    // One key serves all languages, so the same link is copied into every row.
    const QString forget = file.value(QStringLiteral("Links/ForgetPassword")).toString();
    if (!forget.isEmpty())
        for (QString &l : ForgetPasswordLinkList)
            l = forget;

    // These problems stay out of result.errors, so a bad online or sibling setting does not block
    // the USB identifiers.
    const QStringList onlineProblems = loadOnlineSettings(file);
    if (!onlineProblems.isEmpty())
        qWarning().noquote() << "online service settings:" << onlineProblems.join(QStringLiteral("; "));
    const QStringList siblingProblems = loadSiblingProgramSetting(file);
    if (!siblingProblems.isEmpty())
        qWarning().noquote() << "sibling program setting:" << siblingProblems.join(QStringLiteral("; "));

    // Returns the value even when it is malformed, so that reading goes on and one run reports
    // every problem. A missing key arrives as an empty text and counts as an error.
    auto hex = [&](const char *key) {
        const QString v = file.value(QLatin1String(key)).toString().trimmed();
        if (!isHex4(v))
            result.errors << QStringLiteral("%1 must be four hexadecimal digits, got \"%2\"").arg(QLatin1String(key), v);
        return v;
    };

    const QString pVidLower = hex("Printer/VendorIdLower");
    const QString pVidUpper = hex("Printer/VendorIdUpper");
    const QString pColor = hex("Printer/ProductIdColor");
    const QString pRemoval = hex("Printer/ProductIdRemovalCheck");
    const QString pOther1 = hex("Printer/ProductIdOther1");
    const QString pOther2 = hex("Printer/ProductIdOther2");
    const QString pOther3 = hex("Printer/ProductIdOther3");
    const QString cVidLower = hex("Camera/VendorIdLower");
    const QString cVidUpper = hex("Camera/VendorIdUpper");
    const QString bottomHex = hex("Camera/BottomProductIdHex");
    const QString topHex = hex("Camera/TopProductIdHex");
    const QString bottomDec = file.value(QStringLiteral("Camera/BottomProductIdDec")).toString().trimmed();
    const QString topDec = file.value(QStringLiteral("Camera/TopProductIdDec")).toString().trimmed();
    // The camera layer opens by decimal vendor id; a file without it gets the
    // decimal form of the hexadecimal one.
    QString vidDec = file.value(QStringLiteral("Camera/VendorIdDec")).toString().trimmed();
    // For example "00ff" gives "255". The isHex4 test keeps a malformed id from being converted to
    // 0; vidDec then stays empty and checkDecimal reports it too.
    if (vidDec.isEmpty() && isHex4(cVidLower))
        vidDec = QString::number(cVidLower.toUInt(nullptr, 16));
    // The alternative brand's product ids are optional.
    auto optionalHex = [&](const char *key) {
        // Unlike hex(), an absent or blank value is accepted, but a value that is present must
        // still be well formed.
        const QString v = file.value(QLatin1String(key)).toString().trimmed();
        if (!v.isEmpty() && !isHex4(v))
            result.errors << QStringLiteral("%1 must be four hexadecimal digits, got \"%2\"").arg(QLatin1String(key), v);
        return v;
    };
    const QString altBottomHex = optionalHex("Camera/AltBottomProductIdHex");
    const QString altTopHex = optionalHex("Camera/AltTopProductIdHex");

    // Both forms must already be in their own case and spell the same id: "00ff" with "00FF"
    // passes, "00ff" with "00Ff" does not. An id made of digits alone has two identical forms.
    auto checkCasePair = [&](const QString &lower, const QString &upper, const char *what) {
        if (lower != lower.toLower() || upper != upper.toUpper() || lower.toUpper() != upper)
            result.errors << QStringLiteral("%1: lower-case \"%2\" and upper-case \"%3\" forms disagree")
                                 .arg(QLatin1String(what), lower, upper);
    };
    checkCasePair(pVidLower, pVidUpper, "printer vendor id");
    checkCasePair(cVidLower, cVidUpper, "camera vendor id");

    // Compares the numbers, not the texts: hexadecimal "01f4" agrees with decimal "500". The digit
    // pattern refuses signs and empty text before the comparison, and ok catches a hexadecimal
    // text that does not convert.
    auto checkDecimal = [&](const QString &hexText, const QString &decText, const char *what) {
        static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
        bool ok = false;
        const uint fromHex = hexText.toUInt(&ok, 16);
        if (!digits.match(decText).hasMatch() || !ok || decText.toUInt() != fromHex)
            result.errors << QStringLiteral("%1: decimal \"%2\" is not the hexadecimal \"%3\"")
                                 .arg(QLatin1String(what), decText, hexText);
    };
    checkDecimal(bottomHex, bottomDec, "bottom camera product id");
    checkDecimal(topHex, topDec, "top camera product id");
    checkDecimal(cVidLower, vidDec, "camera vendor id");

    // A single error is enough, even one in an optional id. The globals are still empty from the
    // clearing at the start.
    if (!result.errors.isEmpty()) {
        qWarning().noquote() << "USB identifiers unavailable:" << result.errors.join(QStringLiteral("; "));
        return result;
    }

    // Nothing below can fail, so the identifiers are either all published or all empty.
    PrinterPidRemovalCheck = pRemoval;
    PrinterPidColor = pColor;
    PrinterPidOther1 = pOther1;
    PrinterPidOther2 = pOther2;
    PrinterPidOther3 = pOther3;
    PrinterVidLower = pVidLower;
    PrinterVidUpper = pVidUpper;
    BottomCameraPidHex = bottomHex;
    TopCameraPidHex = topHex;
    BottomCameraPidDec = bottomDec;
    TopCameraPidDec = topDec;
    CameraVidUpper = cVidUpper;
    CameraVidLower = cVidLower;
    CameraVidDec = vidDec;
    AltBottomCameraPidHex = altBottomHex;
    AltTopCameraPidHex = altTopHex;
    result.ok = true;
    return result;
}
