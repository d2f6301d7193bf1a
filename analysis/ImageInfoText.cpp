/*
 * Builds the German block of facts line by line and joins the lines without a break after the
 * last. The picture's own facts come first, those of the census follow if there is one, and the
 * grey levels only if all pixels are grey.
 */
#include "analysis/ImageInfoText.h"

#include "analysis/GermanLocale.h"

#include <QLocale>
#include <QStringList>

QString ImageInfoText(const Picture &picture, const std::optional<ColourCensus> &census)
{
    const QLocale &german = GermanLocale();
    QStringList lines;
    lines << QStringLiteral("Datei: %1").arg(picture.filePath);
    lines << QStringLiteral("Breite: %1 Pixel").arg(picture.width());
    lines << QStringLiteral("Höhe: %1 Pixel").arg(picture.height());
    lines << QStringLiteral("Bits pro Pixel der Datei: %1")
                 .arg(picture.fileBitsPerPixel > 0 ? QString::number(picture.fileBitsPerPixel)
                                                   : QStringLiteral("unbekannt"));
    if (!census) {
        lines << QStringLiteral("Das Bild ist kein Bitmap, Farben und Grauwerte lassen sich nicht lesen.");
        return lines.join(u'\n');
    }
    // A plain %1 writes no thousands separators: 16384 stays 16384.
    lines << QStringLiteral("Anzahl der Farben: %1").arg(census->colourCount);
    lines << QStringLiteral("Nur Grautöne: %1").arg(census->greyOnly ? QStringLiteral("ja") : QStringLiteral("nein"));
    if (census->greyOnly) {
        lines << QStringLiteral("Niedrigster Grauwert: %1").arg(int(census->lowestGrey));
        lines << QStringLiteral("Höchster Grauwert: %1").arg(int(census->highestGrey));
        // The locale supplies the decimal comma: 127.46 becomes 127,5.
        lines << QStringLiteral("Mittlerer Grauwert: %1").arg(german.toString(census->meanGrey, 'f', 1));
    }
    return lines.join(u'\n');
}
