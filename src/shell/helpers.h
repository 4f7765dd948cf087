#pragma once
// Small helpers shared by several windows and lists.
#include <QString>

class QPainter;
class QPixmap;
class QRect;
class QWidget;

// Creates the data folder and the library folder when missing, each with the
// program's permissions; existing folders are left untouched.
void gSetupSupportFolders();

// Sets the program's permissions on a file or folder it has just created.
void gSetFilePermissions(const QString& path);

// Tints odd rows of a list: fills cell when row is odd.
void gPaintMyRows(QPainter& g, const QRect& cell, int row);

// Hides w and centres it over parent; with modal, shows it modally within
// parent and returns when it has closed.
void gCenterAllWindow(QWidget* w, QWidget* parent, bool modal);

// Draws pic scaled down in whole percents to fit width x height, never
// enlarged; centred, or at (x, y) with atPoint.
void gPaintZelCover(QPainter& g, int width, int height, bool atPoint, int x, int y, const QPixmap& pic);
