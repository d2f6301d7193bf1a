/*
 * One table ties each sample type to its kind letter, its size and a converter made for it.
 * SampleTypeOf() searches it by what a file format states, and the other lookups use the enum
 * value as the index. The type is thus resolved once per call, not once per sample.
 */
#include "formats/SampleConversion.h"

#include <QtEndian>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace {

template <class Sample>
Sample Load(const char *bytes, bool swapBytes)
{
    Sample sample;
    // Copied rather than read through a cast pointer, since a sample may lie at an address not
    // aligned for its type.
    std::memcpy(&sample, bytes, sizeof sample);
    if (swapBytes)
        sample = qbswap(sample);
    return sample;
}

template <class Sample>
void Convert(const char *samples, qint64 count, bool swapBytes, const ValueTransform &transform, float *out)
{
    // Double holds each of the table's types exactly; a float would already turn the Int32 value
    // 16777217 into 16777216.
    for (qint64 i = 0; i < count; ++i)
        out[i] = transform(double(Load<Sample>(samples + i * qint64(sizeof(Sample)), swapBytes)));
}

// What the formats name a sample type by, and how its samples convert.
struct Known
{
    char kind;
    int bytes;
    SampleType type;
    void (*convert)(const char *samples, qint64 count, bool swapBytes, const ValueTransform &transform, float *out);
};

template <class Sample>
constexpr Known Entry(char kind, SampleType type)
{
    // The size comes from the same type as the converter, so the two cannot disagree.
    return {kind, int(sizeof(Sample)), type, Convert<Sample>};
}

// In the order of SampleType, so that a type is its own index.
constexpr Known kKnown[] = {
    Entry<int8_t>('i', SampleType::Int8),   Entry<uint8_t>('u', SampleType::UInt8),
    Entry<int16_t>('i', SampleType::Int16), Entry<uint16_t>('u', SampleType::UInt16),
    Entry<int32_t>('i', SampleType::Int32), Entry<uint32_t>('u', SampleType::UInt32),
    Entry<float>('f', SampleType::Float32), Entry<double>('f', SampleType::Float64),
};

constexpr bool InTypeOrder()
{
    for (size_t i = 0; i < std::size(kKnown); ++i) {
        if (size_t(kKnown[i].type) != i)
            return false;
    }
    return true;
}
// Reordering the enum or the table alone stops the build here instead of picking a wrong
// converter.
static_assert(InTypeOrder());

const Known &Of(SampleType type)
{
    return kKnown[size_t(type)];
}

} // namespace

int SampleBytes(SampleType type)
{
    return Of(type).bytes;
}

bool SampleTypeOf(char kind, int bytes, SampleType &type)
{
    // Kind and size must both match: 'f' with 4 gives Float32, 'f' with 2 gives false and leaves
    // `type` as it was.
    for (const Known &entry : kKnown) {
        if (entry.kind == kind && entry.bytes == bytes) {
            type = entry.type;
            return true;
        }
    }
    return false;
}

bool ReadsAsIs(SampleType type, bool swapBytes, const ValueTransform &transform)
{
    return type == SampleType::Float32 && !swapBytes && transform.isIdentity();
}

void ConvertSamples(const char *samples, qint64 count, SampleType type, bool swapBytes, const ValueTransform &transform,
                    float *out)
{
    // The bytes already are the wanted floats, so one block copy replaces the loop.
    if (ReadsAsIs(type, swapBytes, transform)) {
        std::memcpy(out, samples, size_t(count) * sizeof(float));
        return;
    }
    Of(type).convert(samples, count, swapBytes, transform, out);
}
