#pragma once

// The tags of a one-channel TIFF page that the matrix reader reads, set
// for the page about to be written; the caller adds its strips or tiles.
// Header-only so that the normal test build can use it without the fuzz tree.

#include <cstdint>
#include <tiffio.h>

inline void StartOneChannelPage(TIFF *file, uint32_t width, uint32_t height, uint16_t bits, uint16_t sampleFormat,
                                uint16_t compression)
{
    TIFFSetField(file, TIFFTAG_IMAGEWIDTH, width);
    TIFFSetField(file, TIFFTAG_IMAGELENGTH, height);
    TIFFSetField(file, TIFFTAG_SAMPLESPERPIXEL, uint16_t(1));
    TIFFSetField(file, TIFFTAG_BITSPERSAMPLE, bits);
    TIFFSetField(file, TIFFTAG_SAMPLEFORMAT, sampleFormat);
    TIFFSetField(file, TIFFTAG_PHOTOMETRIC, uint16_t(PHOTOMETRIC_MINISBLACK));
    TIFFSetField(file, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
    TIFFSetField(file, TIFFTAG_COMPRESSION, compression);
}
