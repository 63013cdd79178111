#include "core/portlist.h"

#include <QSerialPortInfo>

QString name = QStringLiteral("/dev/ttyS");

QStringList serialPortChoices(const QStringList& present)
{
    QStringList ports{QStringLiteral("None")};
    for (int i = 0; i < 10; ++i)
        ports.append(name + QString::number(i));
    for (const QString& port : present) {
        if (!port.isEmpty() && !ports.contains(port))
            ports.append(port);
    }
    return ports;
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
    ports.sort();
    return ports;
}
