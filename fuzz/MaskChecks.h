#pragma once

// The mask file reader and writer held to the model of the reading rules,
// for the fuzz targets and the regression test. Each check gives an empty
// text when all is well, otherwise the first thing found wrong.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "fuzz/MaskModel.h"
#include "fuzz/TrickleDevice.h"
#include "model/Failure.h"
#include "model/MaskFile.h"
#include "model/MaskTransfer.h"
#include "model/TableTexts.h"

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QString>
#include <algorithm>
#include <cstdint>

namespace MaskChecks {

// Sets `texts` to FromMaskBytes of each part. The parts are converted all at
// once: the code page has one character per byte, so the text splits where
// the bytes do. Gives what is wrong when it has not, or when the text does
// not convert back.
inline QString DecodeEach(const QList<QByteArray> &parts, QList<QString> &texts)
{
    const QByteArray joined = parts.join();
    const QString text = FromMaskBytes(joined);
    if (text.size() != joined.size())
        return QStringLiteral("%1 bytes became %2 characters").arg(joined.size()).arg(text.size());
    if (ToMaskBytes(text) != joined)
        return QStringLiteral("characters do not convert back to the bytes they came from");
    texts.clear();
    qsizetype start = 0;
    for (const QByteArray &part : parts) {
        texts.append(text.mid(start, part.size()));
        start += part.size();
    }
    return {};
}

// The lines the reading rules give for `file`, as texts.
inline QString ExpectedLines(const QByteArray &file, QList<QString> &expected)
{
    return DecodeEach(MaskModel::Lines(file), expected);
}

// Reads `device` with ReadMaskFile into a table of 256 entries that starts
// out as `table`: exactly the `expected` lines, numbered from 0 without a
// gap, line k landing in entry k mod 256.
inline QString CheckRead(QIODevice &device, const QList<QString> &expected, QList<QString> &table)
{
    QString problem;
    int64_t next = 0;
    try {
        ReadMaskFile(device, [&](int64_t k, const QString &text) {
            if (!problem.isEmpty())
                return;
            if (k != next)
                problem = QStringLiteral("line %1 came as number %2").arg(next).arg(k);
            else if (k >= expected.size())
                problem = QStringLiteral("line %1 is one too many").arg(k);
            else if (text != expected[k])
                problem = QStringLiteral("line %1 has the wrong text").arg(k);
            else
                table[k % 256] = text;
            ++next;
        });
    } catch (const Failure &failure) {
        return QStringLiteral("reading from memory failed: %1").arg(failure.message());
    }
    if (problem.isEmpty() && next != expected.size())
        problem = QStringLiteral("%1 lines read, %2 expected").arg(next).arg(expected.size());
    return problem;
}

// ReadMaskFile on `file`, read whole and one byte at a time.
inline QString CheckRead(const QByteArray &file)
{
    QList<QString> expected;
    QString problem = ExpectedLines(file, expected);
    QList<QString> table(256);
    QBuffer whole;
    whole.setData(file);
    whole.open(QIODevice::ReadOnly);
    if (problem.isEmpty())
        problem = CheckRead(whole, expected, table);
    TrickleDevice bytewise(file, 1);
    if (problem.isEmpty() && !(problem = CheckRead(bytewise, expected, table)).isEmpty())
        problem = QStringLiteral("byte by byte: ") + problem;
    return problem;
}

// ReadMaskInto on `file` into `texts`, read whole or in pieces of a size
// that the last byte chooses: every grey level holds the last line that
// reached it, the others what they held before.
inline QString CheckTableLoad(const QByteArray &file, TableTexts &texts)
{
    QList<QString> expected;
    const QString problem = ExpectedLines(file, expected);
    if (!problem.isEmpty())
        return problem;
    // The table is not reset first: a grey level that no line reaches keeps
    // the text it had.
    QList<QString> table(256);
    for (int grey = 0; grey < 256; ++grey)
        table[grey] = texts[size_t(grey)];
    for (qsizetype k = 0; k < expected.size(); ++k)
        table[k % 256] = expected[k];

    static constexpr qint64 steps[] = {1, 2, 3, 7, 64, 1000, 4096, 1 << 30};
    const qint64 step = steps[file.isEmpty() ? 0 : uchar(file.back()) % 8];
    TrickleDevice device(file, step);
    try {
        ReadMaskInto(device, texts);
    } catch (const Failure &failure) {
        return QStringLiteral("loading in pieces of %1 failed: %2").arg(step).arg(failure.message());
    }
    for (int grey = 0; grey < 256; ++grey) {
        if (texts[size_t(grey)] != table[grey])
            return QStringLiteral("loading in pieces of %1: grey level %2 holds the wrong text").arg(step).arg(grey);
    }
    return {};
}

// 256 entries made from `input`, written by WriteMaskFile and read back: the
// file holds each entry's bytes followed by CR LF, and reading gives the same
// entries unless one holds CR or Ctrl-Z, when it gives what the rules make
// of the written file.
inline QString CheckRoundTrip(const QByteArray &input)
{
    const QList<QByteArray> bytes = MaskModel::EntriesFrom(input);
    QList<QString> entries;
    const QString problem = DecodeEach(bytes, entries);
    if (!problem.isEmpty())
        return problem;
    const bool breaksLines = std::any_of(bytes.begin(), bytes.end(), [](const QByteArray &entry) {
        return entry.contains('\r') || entry.contains('\x1a');
    });

    QBuffer device;
    device.open(QIODevice::WriteOnly);
    try {
        WriteMaskFile(device, [&](uint8_t grey) { return entries[grey]; });
    } catch (const Failure &failure) {
        return QStringLiteral("writing to memory failed: %1").arg(failure.message());
    }
    const QByteArray file = device.data();
    if (file != MaskModel::FileOf(bytes))
        return QStringLiteral("the written file is not the entries each ended by CR LF");

    // No entry can hold U+2603, so a grey level the reader skips shows.
    QList<QString> lines;
    QString reading = ExpectedLines(file, lines);
    QList<QString> table(256, QStringLiteral("\u2603"));
    device.close();
    device.open(QIODevice::ReadOnly);
    if (reading.isEmpty())
        reading = CheckRead(device, lines, table);
    if (!reading.isEmpty())
        return reading;
    if (!breaksLines && table != entries)
        return QStringLiteral("entries changed on the way through the file");
    return {};
}

} // namespace MaskChecks
