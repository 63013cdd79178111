#ifndef VIEWHISTORY_H
#define VIEWHISTORY_H

#include <QStringList>
#include <QTest>

#include <initializer_list>

// The histories a view test refreshes a view through: each a name and the
// snapshot steps of that history, made rows "single phase, <name>" and
// "three phase, <name>" of the columns `three` and `steps`.
namespace ViewHistory {

struct History
{
    const char* name;
    QStringList steps;
};

inline void addRows(std::initializer_list<History> histories)
{
    QTest::addColumn<bool>("three");
    QTest::addColumn<QStringList>("steps");
    for (const bool three : {false, true}) {
        for (const History& h : histories)
            QTest::addRow("%s, %s", three ? "three phase" : "single phase", h.name) << three << h.steps;
    }
}

} // namespace ViewHistory

#endif // VIEWHISTORY_H
