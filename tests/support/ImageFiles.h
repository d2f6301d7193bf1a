#pragma once

#include <QRgb>
#include <QString>

class QImage;
class QTemporaryDir;

// Writes a picture as an uncompressed bottom-up Windows bitmap with the
// conformance corpus's writer, so that the fixtures depend on no image
// writer of the toolkit: an Indexed8 picture as 8 bits per pixel with its
// colour table, any other as 24 bits per pixel. False when the file cannot
// be written.
bool WriteBmp(const QString &path, const QImage &image);

// Writes a picture as above into the folder. Empty when it cannot.
QString WriteBitmapFile(const QTemporaryDir &dir, const QString &name, const QImage &image);

// Whether two colours differ by no more than `tolerance` in each channel.
bool IsNear(QRgb a, QRgb b, int tolerance);

// An Indexed8 picture whose colour table is the 256 grey levels, all black.
QImage GreyPicture(int width, int height);
