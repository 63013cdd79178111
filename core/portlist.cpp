#include "core/portlist.h"

QString name = QStringLiteral("/dev/ttyS");

QStringList serialPortChoices()
{
    QStringList ports{QStringLiteral("None")};
    for (int i = 0; i < 10; ++i)
        ports.append(name + QString::number(i));
    return ports;
}
