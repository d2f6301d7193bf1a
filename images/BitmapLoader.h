#pragma once

#include "platform/Picture.h"

#include <QString>

class QIODevice;

// Loads a picture file, the kind chosen by the extension (bmp, ico, wmf,
// emf, compared without regard to case). Throws Failure with the German
// text on every error; returns only a complete picture.
Picture LoadPicture(const QString &path);

// Reads a Windows bitmap from a device positioned at its first byte.
// Throws Failure("Bitmap ist ungültig") for a bad signature or an
// impossible header and Failure("Stream-Read-Fehler") for data that ends
// too early.
Picture ReadBitmap(QIODevice &device);
