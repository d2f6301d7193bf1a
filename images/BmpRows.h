#pragma once

class BmpStream;
class QImage;
struct BmpHeader;

// Reads the uncompressed rows of a bitmap, the stream standing at the
// first pixel byte, into a picture of the header's size in the format
// DecodeBmp chose. 8-bit and 24-bit rows are read straight into the
// picture's lines; other forms go through one row buffer.
void ReadRows(BmpStream &stream, const BmpHeader &header, QImage &image);
