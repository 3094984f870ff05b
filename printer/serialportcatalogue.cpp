/*
 * Supplies the list of serial ports from one replaceable catalogue, created when first asked for
 * and held in a function-local static. The choice is made whenever that holder is empty, so
 * installing a catalogue beforehand keeps the environment variable from being read at all. Listed
 * entries are filled in to look like those of the system, identifiers and their flags included.
 */
#include "printer/serialportcatalogue.h"

#include "app/logging.h"

#include <QFileInfo>
#include <QSerialPortInfo>
#include <QStringList>

namespace {
std::unique_ptr<SerialPortCatalogue> &currentCatalogue()
{
    static std::unique_ptr<SerialPortCatalogue> catalogue;
    return catalogue;
}

bool parseHexId(const QString &text, quint16 *value)
{
    bool ok = false;
    // The text is read into a wider type first so that the range can be tested: 1FFFF would
    // otherwise be narrowed to FFFF and pass for a valid identifier.
    const uint v = text.trimmed().toUInt(&ok, 16);
    if (!ok || v > 0xFFFF)
        return false;
    *value = static_cast<quint16>(v);
    return true;
}
}

QList<SerialPortEntry> SystemSerialPortCatalogue::availablePorts() const
{
    QList<SerialPortEntry> ports;
    const auto infos = QSerialPortInfo::availablePorts();
    for (const QSerialPortInfo &info : infos) {
        SerialPortEntry e;
        e.portName = info.portName();
        e.systemLocation = info.systemLocation();
        e.description = info.description();
        e.manufacturer = info.manufacturer();
        e.serialNumber = info.serialNumber();
        e.hasVendorIdentifier = info.hasVendorIdentifier();
        e.hasProductIdentifier = info.hasProductIdentifier();
        e.vendorIdentifier = info.vendorIdentifier();
        e.productIdentifier = info.productIdentifier();
        ports.append(e);
    }
    return ports;
}

QList<SerialPortEntry> parseSerialPortList(const QString &text, QStringList *errors)
{
    QList<SerialPortEntry> ports;
    const QStringList entries = text.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &entry : entries) {
        const QStringList fields = entry.split(QLatin1Char(','));
        SerialPortEntry e;
        // The count is tested first, as at(1) and at(2) need three fields. The identifiers are
        // written straight into e; if the second one fails, e is thrown away with this pass of the
        // loop.
        if (fields.size() < 3 || fields.size() > 4 || fields.at(0).trimmed().isEmpty()
            || !parseHexId(fields.at(1), &e.vendorIdentifier) || !parseHexId(fields.at(2), &e.productIdentifier)) {
            if (errors)
                errors->append(QStringLiteral("bad serial port entry: \"%1\"").arg(entry));
            continue;
        }
        e.portName = fields.at(0).trimmed();
        e.systemLocation = e.portName;
        e.hasVendorIdentifier = true;
        e.hasProductIdentifier = true;
        if (fields.size() == 4)
            e.serialNumber = fields.at(3).trimmed();
        // "/dev/ttyACM0" gets the description "ttyACM0", while name and location keep the full
        // path.
        e.description = QFileInfo(e.portName).fileName();
        ports.append(e);
    }
    return ports;
}

SerialPortCatalogue &serialPortCatalogue()
{
    auto &catalogue = currentCatalogue();
    if (!catalogue) {
        if (qEnvironmentVariableIsSet("VELASCA_SERIAL_PORTS")) {
            QStringList errors;
            auto ports = parseSerialPortList(qEnvironmentVariable("VELASCA_SERIAL_PORTS"), &errors);
            for (const QString &e : errors)
                qCWarning(lcPrinter).noquote() << e;
            catalogue = std::make_unique<ListedSerialPortCatalogue>(std::move(ports));
        } else {
            catalogue = std::make_unique<SystemSerialPortCatalogue>();
        }
    }
    return *catalogue;
}

void installSerialPortCatalogue(std::unique_ptr<SerialPortCatalogue> catalogue)
{
    // Destroys the previous catalogue, so a reference obtained earlier from serialPortCatalogue()
    // must not be used after this. With nullptr the next call there reads the environment again.
    currentCatalogue() = std::move(catalogue);
}
