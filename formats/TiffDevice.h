#pragma once

class QIODevice;
struct tiff;

// libtiff on a QIODevice: reading, writing and seeking go through the
// device, and the file is never mapped into memory. `mode` as for
// TIFFOpen ("r", "w", "w8"). The library's own messages, which are
// English and go to standard error, are silenced: the callers report
// failures themselves. Null when the library refuses the device.
tiff *OpenTiffOnDevice(QIODevice &device, const char *mode);
