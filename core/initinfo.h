#ifndef INITINFO_H
#define INITINFO_H

#include <QString>

// The data part of start-up, before any window or worker thread exists:
// empties the pending commands, builds the path table, creates db/ (owner
// only), loads every setting and both recipient lists, the schedule and the
// pending UPS commands.
void prepareApplicationData(const QString& appDir);

#endif // INITINFO_H
