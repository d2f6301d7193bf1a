/*
 * Converts between code-page bytes and UTF-16 through one table of the upper 128 characters, built
 * at compile time. Decoding indexes the table; encoding looks a character up in it through ByteOf,
 * after two shortcuts for characters whose code equals their byte. Both directions read the same
 * table, so an edit to it reaches both.
 */
#include "model/Windows1252.h"

#include <array>

namespace {

// The characters of the bytes 0x80-0xFF. From 0xA0 on they are the Latin-1
// characters of the same number.
constexpr std::array<char16_t, 128> MakeUpperHalf()
{
    constexpr char16_t from0x80[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 0x80
        0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 0x88
        0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 0x90
        0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 0x98
    };
    std::array<char16_t, 128> table{};
    for (int i = 0; i < 32; ++i)
        table[size_t(i)] = from0x80[i];
    for (int i = 32; i < 128; ++i)
        table[size_t(i)] = char16_t(0x80 + i);
    return table;
}

constexpr std::array<char16_t, 128> kUpperHalf = MakeUpperHalf();

constexpr char kReplacement = '?';

// The byte of a character, or kReplacement when the code page has none.
char ByteOf(char16_t character)
{
    if (character < 0x80)
        return char(character);
    // True for 0xA0-0xFF and the five unassigned bytes. 0x80 fails here, as its slot holds 0x20AC,
    // and ends as "?".
    if (character <= 0xFF && kUpperHalf[character - 0x80] == character)
        return char(character);
    // Only the first 32 slots can differ from their byte: 0x20AC sits in slot 0 and gives 0x80.
    for (size_t i = 0; i < 32; ++i) {
        if (kUpperHalf[i] == character)
            return char(0x80 + i);
    }
    return kReplacement;
}

} // namespace

QString FromWindows1252(QByteArrayView bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    for (const char byte : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for ASCII.
        const auto value = static_cast<unsigned char>(byte);
        *out++ = value < 0x80 ? char16_t(value) : kUpperHalf[value - 0x80];
    }
    return text;
}

QByteArray ToWindows1252(QStringView text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar character = text[i];
        // A lone surrogate falls through to ByteOf, which gives "?" as well.
        if (character.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            bytes.append(kReplacement);
            ++i;
            continue;
        }
        bytes.append(ByteOf(character.unicode()));
    }
    return bytes;
}
