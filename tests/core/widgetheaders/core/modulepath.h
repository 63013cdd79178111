// Fixture of the widget-header scan: every include below must be refused.
#include <QtWidgets/QWidget>
#  include "QtWidgets/qlabel.h"
#include <QtWidgets>
#include "ui_mainwindow.h"
