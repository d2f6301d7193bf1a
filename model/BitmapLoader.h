#pragma once

#include "model/Picture.h"

#include <QString>

class QIODevice;

// Loads a picture file, the kind chosen by the extension after the last "."
// of the file name, compared without regard to case: bmp through our own
// bitmap decoder (model/BmpDecoder.h), ico through Qt's icon reader. wmf
// and emf are refused, since metafiles cannot be drawn here. Throws Failure
// with the German text on every error; returns only a complete picture.
Picture LoadPicture(const QString &path);

// Reads a Windows bitmap from a device positioned at its first byte.
// Throws Failure("Bitmap ist ungültig") for a bad signature or an
// impossible header, Failure("Stream-Read-Fehler") for data that ends
// too early, and a Failure naming the size for a picture over the memory
// cap (kMaxPixelBytes), always before the picture is allocated.
Picture ReadBitmap(QIODevice &device);
