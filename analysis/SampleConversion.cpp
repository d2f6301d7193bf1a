/*
 * Converts raw samples of a given type and byte order into floats, one for each sample.
 * ConvertSamples copies the bytes where ReadsAsIs allows it and otherwise picks the Convert
 * instance for the type, which loads each sample and hands it to the transform as a double.
 * SampleTypeOf finds the type for a kind letter and width, and SampleBytes gives a type's width
 * back.
 */
#include "analysis/SampleConversion.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>

namespace {

template <class Sample>
Sample Load(const char *bytes, bool swapBytes)
{
    Sample sample;
    // Copied rather than read through a cast pointer, since the samples may start at an address
    // not aligned for their type.
    std::memcpy(&sample, bytes, sizeof sample);
    // The bytes 01 02 load as 513 on a little-endian machine and become 258 when swapped; a single
    // byte stays as it is.
    if (swapBytes)
        sample = qbswap(sample);
    return sample;
}

template <class Sample>
void Convert(const char *samples, qint64 count, bool swapBytes, const ValueTransform &transform, float *out)
{
    // A double holds every 32-bit integer exactly, so the transform gets the full value: 16777217
    // would already be 16777216 as a float. The offset is computed in 64 bits for long inputs.
    for (qint64 i = 0; i < count; ++i)
        out[i] = transform(double(Load<Sample>(samples + i * qint64(sizeof(Sample)), swapBytes)));
}

} // namespace

int SampleBytes(SampleType type)
{
    switch (type) {
    case SampleType::Int8:
    case SampleType::UInt8:
        return 1;
    case SampleType::Int16:
    case SampleType::UInt16:
        return 2;
    case SampleType::Int32:
    case SampleType::UInt32:
    case SampleType::Float32:
        return 4;
    case SampleType::Float64:
        return 8;
    }
    return 1;
}

// Leaves type untouched when the pair is not in the list, such as 'f' with 2 bytes, so the caller
// must look at the result first.
bool SampleTypeOf(char kind, int bytes, SampleType &type)
{
    struct Known
    {
        char kind;
        int bytes;
        SampleType type;
    };
    static const Known known[] = {{'i', 1, SampleType::Int8},    {'u', 1, SampleType::UInt8},
                                  {'i', 2, SampleType::Int16},   {'u', 2, SampleType::UInt16},
                                  {'i', 4, SampleType::Int32},   {'u', 4, SampleType::UInt32},
                                  {'f', 4, SampleType::Float32}, {'f', 8, SampleType::Float64}};
    for (const Known &entry : known) {
        if (entry.kind == kind && entry.bytes == bytes) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

// True when the stored bytes already are the floats wanted: same type, same byte order and a
// transform that changes nothing. All three are needed, as ConvertSamples then skips the
// conversion altogether.
bool ReadsAsIs(SampleType type, bool swapBytes, const ValueTransform &transform)
{
    return type == SampleType::Float32 && !swapBytes && transform.isIdentity();
}

void ConvertSamples(const char *samples, qint64 count, SampleType type, bool swapBytes, const ValueTransform &transform,
                    float *out)
{
    if (ReadsAsIs(type, swapBytes, transform)) {
        // The buffers must not overlap, and out needs room for count floats.
        std::memcpy(out, samples, size_t(count) * sizeof(float));
        return;
    }
    // The type is chosen once per call, outside the loop over the samples, so callers do best to
    // pass many samples at a time.
    switch (type) {
    case SampleType::Int8:
        return Convert<int8_t>(samples, count, swapBytes, transform, out);
    case SampleType::UInt8:
        return Convert<uint8_t>(samples, count, swapBytes, transform, out);
    case SampleType::Int16:
        return Convert<int16_t>(samples, count, swapBytes, transform, out);
    case SampleType::UInt16:
        return Convert<uint16_t>(samples, count, swapBytes, transform, out);
    case SampleType::Int32:
        return Convert<int32_t>(samples, count, swapBytes, transform, out);
    case SampleType::UInt32:
        return Convert<uint32_t>(samples, count, swapBytes, transform, out);
    case SampleType::Float32:
        return Convert<float>(samples, count, swapBytes, transform, out);
    case SampleType::Float64:
        return Convert<double>(samples, count, swapBytes, transform, out);
    }
}
