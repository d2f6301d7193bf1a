#pragma once

class BmpStream;
class QImage;
struct BmpHeader;

// Reads the uncompressed rows of a bitmap, the stream standing at the
// first pixel byte, into a picture of the header's size in the format
// DecodeBmp chose, in one pass: rows are read in chunks of about 1 MiB
// and placed, converted where needed, into their lines (bottom-up files
// fill the picture from its last line). No buffer of the whole file.
void ReadRows(BmpStream &stream, const BmpHeader &header, QImage &image);
