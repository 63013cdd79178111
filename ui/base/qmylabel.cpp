/*
 * A flag set on press and cleared on release pairs the two, so a stray release emits nothing.
 */
#include "ui/base/qmylabel.h"

QMyLabel::QMyLabel(QWidget* parent) : QLabel(parent) {}

QMyLabel::~QMyLabel() = default;

void QMyLabel::mousePressEvent(QMouseEvent*)
{
    pressed = true;
}

void QMyLabel::mouseReleaseEvent(QMouseEvent*)
{
    if (!pressed)
        return;
    pressed = false;
    emit clicked();
}

void QMyLabel::enterEvent(QEnterEvent*)
{
    emit entered();
}
