#pragma once

// What the lines of a text file promise: read through a device that hands
// out a few bytes at a time, they are the lines read at once, whatever the
// encoding and wherever the pieces end. The fuzz target and the regression
// test hold every input to it.
// Header-only so that the normal test build can use it without the fuzz tree.

#include "formats/TextLines.h"
#include "fuzz/TrickleDevice.h"
#include "model/Failure.h"

#include <QBuffer>
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

namespace TextLinesChecks {

inline std::vector<std::string> LinesOf(QIODevice &device)
{
    std::vector<std::string> lines;
    TextLines reader(device);
    std::string_view line;
    while (reader.next(line)) {
        lines.emplace_back(line);
        if (reader.number() != qint64(lines.size()))
            lines.emplace_back("(line number " + std::to_string(reader.number()) + ")");
    }
    return lines;
}

// The lines read at once against those read in pieces of 1, 2, 3 and a
// size the first byte chooses; empty when they agree.
inline QString CheckLines(const QByteArray &bytes)
{
    try {
        QBuffer whole;
        whole.setData(bytes);
        whole.open(QIODevice::ReadOnly);
        const std::vector<std::string> expected = LinesOf(whole);
        const qint64 chosen = bytes.isEmpty() ? 4 : 4 + uchar(bytes.front()) % 61;
        for (const qint64 step : {qint64(1), qint64(2), qint64(3), chosen}) {
            TrickleDevice trickle(bytes, step);
            const std::vector<std::string> lines = LinesOf(trickle);
            if (lines == expected)
                continue;
            size_t at = 0;
            while (at < lines.size() && at < expected.size() && lines[at] == expected[at])
                ++at;
            return QStringLiteral("in pieces of %1: %2 lines instead of %3, line %4 is \"%5\" instead of \"%6\"")
                .arg(step)
                .arg(lines.size())
                .arg(expected.size())
                .arg(at + 1)
                .arg(QString::fromUtf8(at < lines.size() ? lines[at] : std::string()).left(80),
                     QString::fromUtf8(at < expected.size() ? expected[at] : std::string()).left(80));
        }
    } catch (const Failure &failure) {
        return QStringLiteral("reading from memory failed: ") + failure.message();
    }
    return QString();
}

} // namespace TextLinesChecks
