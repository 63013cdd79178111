#include "core/initinfo.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    prepareApplicationData(QCoreApplication::applicationDirPath());
    return app.exec();
}
