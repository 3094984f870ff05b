/*
 * Picks a serial port by matching catalogue entries against the configured USB identifiers, and
 * formats entries for the log. Both paths turn an identifier the entry lacks into 0, which
 * sameId() refuses and idText() replaces with a word.
 */
#include "calibration/calibrationport.h"

namespace {

bool sameId(const QString &setting, quint16 id)
{
    bool ok = false;
    // Kept at full width: "102b1" stays 0x102b1 and matches nothing, where narrowing to 16 bits
    // would make it equal 0x02b1.
    const uint value = setting.trimmed().toUInt(&ok, 16);
    return ok && id != 0 && value == id;
}

QString idText(quint16 id)
{
    return id == 0 ? QStringLiteral("blankString") : QString::number(id, 16);
}

}

bool isPrinterPortName(const QString &portName)
{
#ifdef Q_OS_MACOS
    return portName.startsWith(QLatin1String("cu"), Qt::CaseInsensitive);
#else
    Q_UNUSED(portName);
    return true;
#endif
}

int chooseCalibrationPort(const QList<SerialPortEntry> &ports, const PrinterIds &ids)
{
    int chosen = -1;
    for (int i = 0; i < ports.size(); ++i) {
        const SerialPortEntry &port = ports.at(i);
        const quint16 vid = port.hasVendorIdentifier ? port.vendorIdentifier : 0;
        const quint16 pid = port.hasProductIdentifier ? port.productIdentifier : 0;
        const bool match = (sameId(ids.vidLower, vid) || sameId(ids.vidUpper, vid)) && sameId(ids.pidColor, pid);
        // No break here, so a later match overwrites an earlier one: matches at 0 and 2 give 2.
        if (match && isPrinterPortName(port.portName))
            chosen = i;
    }
    return chosen;
}

QString calibrationPortLine(const SerialPortEntry &port)
{
    const quint16 vid = port.hasVendorIdentifier ? port.vendorIdentifier : 0;
    const quint16 pid = port.hasProductIdentifier ? port.productIdentifier : 0;
    // One arg() call fills all seven places in a single pass, so a "%1" inside a device's
    // description is not substituted.
    return QStringLiteral("list = %1 %2 %3 %4 %5 %6 %7")
        .arg(port.portName, port.description, port.manufacturer, port.serialNumber, port.systemLocation, idText(vid),
             idText(pid));
}
