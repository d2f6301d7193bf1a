#pragma once

#include <QImage>
#include <QString>

// Writes a picture as an uncompressed bottom-up Windows bitmap, written
// byte by byte so that the fixtures do not depend on any image writer: an
// Indexed8 picture as 8 bits per pixel with its colour table, any other as
// 24 bits per pixel. Returns false when the file cannot be written.
bool WriteBmp(const QString &path, const QImage &image);

// An Indexed8 picture whose colour table is the 256 grey levels.
QImage GreyPicture(int width, int height);
