#include "analysis/MaskTexts.h"

#include "platform/Failure.h"
#include "temperature/IoFailure.h"
#include "temperature/MaskFile.h"
#include "temperature/TemperatureTable.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

TableTexts ReadMaskTexts(const QString &path)
{
    TableTexts texts;
    for (int grey = 0; grey < 256; ++grey)
        texts[size_t(grey)] = DefaultTemperature(uint8_t(grey));
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly))
        ThrowIoFailure(errno);
    ReadMaskFile(file, [&](int64_t k, const QString &text) { texts[size_t(k % 256)] = text; });
    return texts;
}

void WriteMaskTexts(const QString &path, const TableTexts &texts)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        ThrowIoFailure(errno);
    WriteMaskFile(file, [&](uint8_t grey) { return texts[grey]; });
    errno = 0;
    if (!file.commit())
        ThrowIoFailure(errno);
}
