#include <QtTest>
class X:public QObject{Q_OBJECT};
QTEST_MAIN(X)
#include "test_curveviews.moc"
