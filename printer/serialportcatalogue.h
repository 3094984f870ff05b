#pragma once
// Where the printer link looks for serial ports. The application uses the
// system's catalogue; tests install a listed one (for example a
// pseudo-terminal that carries the printer's USB identifiers), so the real
// QSerialPort can talk to a printer simulator.
#include "printer/serialportentry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class SerialPortCatalogue
{
public:
    virtual ~SerialPortCatalogue() = default;
    virtual QList<SerialPortEntry> availablePorts() const = 0;
};

// QSerialPortInfo::availablePorts().
class SystemSerialPortCatalogue : public SerialPortCatalogue
{
public:
    QList<SerialPortEntry> availablePorts() const override;
};

// A fixed list of ports.
class ListedSerialPortCatalogue : public SerialPortCatalogue
{
public:
    explicit ListedSerialPortCatalogue(QList<SerialPortEntry> ports) : m_ports(std::move(ports)) {}
    QList<SerialPortEntry> availablePorts() const override { return m_ports; }

private:
    QList<SerialPortEntry> m_ports;
};

// Parses a port list of the form "path,VID,PID[,serial][;path,...]" with the
// identifiers in hexadecimal. Entries that do not parse are skipped and
// reported in *errors. An empty text is an empty list.
QList<SerialPortEntry> parseSerialPortList(const QString &text, QStringList *errors = nullptr);

// The catalogue in use. Chosen on first use: the environment variable
// VELASCA_SERIAL_PORTS, when set (even empty), lists the ports; otherwise the
// system catalogue.
SerialPortCatalogue &serialPortCatalogue();

// Replaces the catalogue in use (tests); nullptr returns to the default choice.
void installSerialPortCatalogue(std::unique_ptr<SerialPortCatalogue> catalogue);
