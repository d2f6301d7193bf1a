#pragma once

#include "analysis/ValueTransform.h"

#include <QString>
#include <QtGlobal>

// The kinds of stored value the binary matrix formats hold.
enum class SampleType { Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64 };

int SampleBytes(SampleType type);

// The sample type of a kind (integer, unsigned or floating point) and a
// size in bytes; false when there is none.
bool SampleTypeOf(char kind, int bytes, SampleType &type);

// Turns `count` samples lying one after the other into temperatures.
// `swapBytes` for samples stored in the other byte order.
void ConvertSamples(const char *samples, qint64 count, SampleType type, bool swapBytes, const ValueTransform &transform,
                    float *out);

// Whether samples of the type need no conversion at all: float32 in this
// machine's byte order under the identity transform can be read straight
// into a matrix.
bool ReadsAsIs(SampleType type, bool swapBytes, const ValueTransform &transform);
