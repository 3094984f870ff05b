/*
 * Reads the printer's replies and builds the commands that carry values, without any state: what
 * must outlast one reply, such as the flags or the previous wizard code, is passed in by the
 * caller. The shape checks tell whether a reply is complete, while the value readers accept cut
 * text and fall back to 0 or false, so completeness has to be checked before a value is relied on.
 */
#include "printer/printerprotocol.h"

#include "app/constants.h"

#include <QStringList>

namespace printerprotocol {

namespace {

QStringList replyLines(const QString &reply)
{
    return reply.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

}

QString decodeReply(const QByteArray &reply)
{
    const int zero = reply.indexOf('\0');
    return QString::fromUtf8(zero < 0 ? reply : reply.left(zero));
}

bool isAcknowledgement(const QString &reply)
{
    return reply.startsWith(QLatin1String("ok"), Qt::CaseInsensitive);
}

bool isErrorReply(const QString &reply)
{
    return reply.startsWith(QLatin1String("E0"), Qt::CaseInsensitive);
}

void updateReplyFlags(const QString &reply, bool &ok, bool &error)
{
    if (isAcknowledgement(reply)) {
        ok = true;
        error = false;
    } else if (isErrorReply(reply)) {
        ok = false;
        error = true;
    }
}

bool isStatusReply(const QString &reply)
{
    return reply.startsWith(QLatin1Char('j'));
}

bool isWholeStatusReply(const QString &reply)
{
    // The length test comes first because at() must not be called past the end. Index 1 is left
    // unchecked on purpose; the digits are at 2 to 5.
    if (reply.size() < 6 || reply.at(0) != QLatin1Char('j'))
        return false;
    for (int i = 2; i < 6; ++i) {
        if (reply.at(i) < QLatin1Char('0') || reply.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

bool isWholeCalibrationReply(const QString &reply)
{
    if (!reply.startsWith(QLatin1String("scancalibread:")))
        return false;
    const int open = reply.indexOf(QLatin1Char('{'));
    return open < 0 || reply.indexOf(QLatin1Char('}'), open) > open;
}

int statusCode(const QString &reply)
{
    bool ok = false;
    // "j:9800" gives 9800, but a cut "j:98" gives 98, which is why isWholeStatusReply is a
    // separate question. mid() past the end yields an empty text, which fails to convert and gives
    // 0.
    const int code = reply.mid(2, 4).trimmed().toInt(&ok, 10);
    return ok ? code : 0;
}

int wizardStatusCode(const QString &reply, int previous)
{
    static const int known[] = {StatusReady, StatusBusy, StatusCalibrationMode, StatusBoardPlaced, StatusResultTaken};
    int code = previous;
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        if (!line.contains(QLatin1String("j:")))
            continue;
        // Resets what an earlier line or the caller supplied, so a line such as "j:9802", whose
        // code is not in the list, ends as 0 and not as the previous code.
        code = 0;
        for (int candidate : known) {
            if (line.contains(QString::number(candidate))) {
                code = candidate;
                break;
            }
        }
    }
    return code;
}

bool taggedValue(const QString &reply, const QString &tag, QString *value)
{
    bool found = false;
    const QStringList lines = replyLines(reply);
    for (const QString &line : lines) {
        // There is no break, so a later line overwrites an earlier one. The two characters are cut
        // from the start of the line, wherever the tag stands: "v:1.2" gives "1.2".
        if (line.contains(tag)) {
            *value = line.mid(2);
            found = true;
        }
    }
    return found;
}

std::array<int, 4> inkFields(const QString &value)
{
    std::array<int, 4> fields{0, 0, 0, 0};
    const QStringList parts = value.split(QLatin1Char(','));
    // "12,,x" gives 12, 0, 0, 0; fields after the fourth are ignored.
    for (int i = 0; i < 4 && i < parts.size(); ++i) {
        bool ok = false;
        const int v = parts.at(i).trimmed().toInt(&ok, 10);
        fields[i] = ok ? v : 0;
    }
    return fields;
}

bool inkFitted(const std::array<int, 4> &fields)
{
    for (int f : fields) {
        if (f != 0)
            return true;
    }
    return false;
}

bool calibrationPayload(const QString &reply, QString *payload)
{
    if (!reply.startsWith(QLatin1String("scancalibread:")))
        return false;
    const int open = reply.indexOf(QLatin1Char('{'));
    const int close = reply.indexOf(QLatin1Char('}'));
    // For "scancalibread:{1,2}" the braces are at 14 and 18, so three characters from 15 are
    // taken, "1,2". Empty braces succeed with an empty payload.
    if (open < 0 || close < 0 || close < open)
        return false;
    *payload = reply.mid(open + 1, close - open - 1);
    return true;
}

QString calibrationPayloadText(const CalibrationRecord &values)
{
    QStringList texts;
    texts.reserve(int(values.size()));
    // QString::number ignores the locale and writes a decimal point, so a comma can only be a
    // separator. Six digits also hide the widening: 0.1f is written as 0.1.
    for (float v : values)
        texts << QString::number(double(v), 'g', 6);
    return texts.join(QLatin1Char(','));
}

QString calibrationWriteCommand(const CalibrationRecord &values)
{
    return QStringLiteral("HLVv3/config=scancalibwrite:{") + calibrationPayloadText(values) + QLatin1Char('}');
}

QString customLightCommand(int level)
{
    return QStringLiteral("HLVv3/config=scan:{\"LED_3D\":%1}").arg(level);
}

QString turntableCommand(int quality, bool alternativePictureSet)
{
    switch (quality) {
    case 0:
    case 1:
        return alternativePictureSet ? CmdTurnStart61 : CmdTurnStart60;
    case 2:
        return CmdTurnStart90;
    default:
        return QString();
    }
}

}
