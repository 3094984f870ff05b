/*
 * Picks the printer's port in one pass over a plain list, vendor first, then product. Only a
 * served printer ends the pass; another family member is noted and can still be replaced by a
 * later port.
 */
#include "printer/portchoice.h"

#include "app/constants.h"

namespace {

bool sameId(const QString &setting, bool hasId, quint16 id)
{
    bool ok = false;
    const uint value = setting.trimmed().toUInt(&ok, 16);
    // ok is tested because a failed toUInt gives 0, which would equal an identifier of 0. The
    // comparison is made at full width: "1002B1" stays 0x1002B1 and does not match 0x02B1.
    return hasId && ok && value == id;
}

QString orNA(const QString &text)
{
    return text.isEmpty() ? QStringLiteral("N/A") : text;
}

}

PrinterIds loadedPrinterIds()
{
    return PrinterIds{PrinterVidLower, PrinterVidUpper, PrinterPidColor,
                      {PrinterPidOther1, PrinterPidOther2, PrinterPidOther3}};
}

PortChoice choosePrinterPort(const QList<SerialPortEntry> &ports, const PrinterIds &ids)
{
    PortChoice choice;
    for (int i = 0; i < ports.size(); ++i) {
        const SerialPortEntry &port = ports.at(i);
        // Stands before the vendor check, so a port outside the family counts too, but only up to
        // the served printer: a blank COM3 listed after it is not looked at.
        if (port.portName.contains(QLatin1String("COM"), Qt::CaseInsensitive) && port.description.isEmpty()
            && port.manufacturer.isEmpty() && port.serialNumber.isEmpty())
            choice.usbDead = true;
        const bool family = sameId(ids.vidLower, port.hasVendorIdentifier, port.vendorIdentifier)
                            || sameId(ids.vidUpper, port.hasVendorIdentifier, port.vendorIdentifier);
        if (!family)
            continue;
        if (sameId(ids.pidColor, port.hasProductIdentifier, port.productIdentifier)) {
            choice.kind = PortKind::ServedPrinter;
            choice.index = i;
            return choice;
        }
        for (const QString &other : ids.pidOthers) {
            if (sameId(other, port.hasProductIdentifier, port.productIdentifier))
                choice.kind = PortKind::OtherFamilyPrinter;
        }
    }
    return choice;
}

QString describePort(const SerialPortEntry &port)
{
    // One arg() call fills all places in a single pass, so a "%1" inside a port's own text is left
    // as it is.
    return QStringLiteral("list = %1 %2 %3 %4 %5 %6 %7")
        .arg(port.portName, orNA(port.description), orNA(port.manufacturer), orNA(port.serialNumber),
             port.systemLocation,
             port.hasVendorIdentifier ? QString::number(port.vendorIdentifier, 16) : QStringLiteral("N/A"),
             port.hasProductIdentifier ? QString::number(port.productIdentifier, 16) : QStringLiteral("N/A"));
}
