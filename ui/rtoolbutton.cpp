/*
 * Hands the parent to QToolButton; `index` starts at -1.
 */
#include "ui/rtoolbutton.h"

RToolButton::RToolButton(QWidget* parent) : QToolButton(parent) {}

RToolButton::~RToolButton() = default;
