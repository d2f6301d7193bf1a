/*
 * Decodes one JPEG-LS stream into 16-bit samples with CharLS. The stream's header is read and
 * compared with what the caller expects before room for the pixels is made, so the buffers sized
 * from width and height fit what the decoder writes. Depths up to 8 bits take a detour through a
 * byte buffer.
 */
#include "formats/JpegLsImage.h"

#include "formats/FffFile.h"
#include "model/Failure.h"

#include <charls/charls.h>
#include <memory>

namespace {

Failure Damaged()
{
    return DamagedFffBlock(QStringLiteral("das JPEG-LS-komprimierte Rohbild ist nicht lesbar"));
}

} // namespace

std::vector<uint16_t> DecodeJpegLsImage(const char *data, qsizetype size, int width, int height)
{
    // Owned with its C destroy function, so each throw below releases it.
    const std::unique_ptr<charls_jpegls_decoder, void (*)(const charls_jpegls_decoder *)> decoder(
        charls_jpegls_decoder_create(), charls_jpegls_decoder_destroy);
    if (!decoder)
        throw Failure(QStringLiteral("Zu wenig Arbeitsspeicher"));
    charls_frame_info frame{};
    // CharLS needs this order: source, header, then frame info; the first failure ends the chain.
    if (charls_jpegls_decoder_set_source_buffer(decoder.get(), data, size_t(size)) != charls::jpegls_errc::success
        || charls_jpegls_decoder_read_header(decoder.get()) != charls::jpegls_errc::success
        || charls_jpegls_decoder_get_frame_info(decoder.get(), &frame) != charls::jpegls_errc::success)
        throw Damaged();
    if (frame.component_count != 1 || frame.bits_per_sample > 16)
        throw Damaged();
    if (frame.width != uint32_t(width) || frame.height != uint32_t(height))
        throw DamagedFffBlock(QStringLiteral("das eingebettete Bild hat %1 × %2 Pixel, der Datensatz nennt %3 × %4")
                                  .arg(frame.width)
                                  .arg(frame.height)
                                  .arg(width)
                                  .arg(height));
    const size_t pixels = size_t(width) * size_t(height);
    std::vector<uint16_t> samples(pixels);
    // Above 8 bits CharLS writes two bytes a sample, and the buffer's size is given in bytes: 640
    // × 480 pixels need 614400. Stride 0 means rows without gaps.
    if (frame.bits_per_sample > 8) {
        if (charls_jpegls_decoder_decode_to_buffer(decoder.get(), samples.data(), pixels * 2, 0)
            != charls::jpegls_errc::success)
            throw Damaged();
        return samples;
    }
    std::vector<uint8_t> bytes(pixels);
    if (charls_jpegls_decoder_decode_to_buffer(decoder.get(), bytes.data(), pixels, 0) != charls::jpegls_errc::success)
        throw Damaged();
    // Widened without scaling: 200 stays 200.
    std::copy(bytes.begin(), bytes.end(), samples.begin());
    return samples;
}
