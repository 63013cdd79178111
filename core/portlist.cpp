/*
 * Offers fixed port names plus detected ones, and translates only the stored "None" for display
 * and back.
 */
#include "core/portlist.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

QString name = QStringLiteral("/dev/ttyS");

QStringList serialPortChoices(const QStringList& present)
{
    QStringList ports{QStringLiteral("None")};
    for (int i = 0; i < 10; ++i)
        ports.append(name + QString::number(i));
    // The check drops repeats: a detected "/dev/ttyS0" is already among the fixed ten.
    for (const QString& port : present) {
        if (!port.isEmpty() && !ports.contains(port))
            ports.append(port);
    }
    return ports;
}

QString shownPortName(const QString& stored)
{
    return stored == QLatin1String("None") ? QCoreApplication::translate("PortList", "None") : stored;
}

QString storedPortName(const QString& shown)
{
    // Matches the current translation, so a "None" worded in another language passes through
    // unchanged.
    return shown == QCoreApplication::translate("PortList", "None") ? QStringLiteral("None") : shown;
}

QStringList serialPortChoices()
{
    return serialPortChoices(presentSerialPorts());
}

QStringList presentSerialPorts()
{
    QStringList ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.append(info.systemLocation());
    // Text order: "/dev/ttyUSB10" comes before "/dev/ttyUSB2".
    ports.sort();
    return ports;
}
