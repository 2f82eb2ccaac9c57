#pragma once

#include <QString>
#include <QWidget>

class QCheckBox;

// A check box that fills a container of `designSize` and keeps filling it at
// any size the container is given, with the sheet's 12-pixel caption.
QCheckBox* makeFillingCheckBox(QWidget* container, const char* name, const QString& caption, QSize designSize);
