/*
 * Sorts a table's entries into temperatures, default entries and other texts, then tests the
 * temperatures for their units and their direction. Findings are listed by kind of test rather
 * than by line: defaults, other texts, units, steps. The last two tests see only entries that
 * parsed, so gaps in the table do not disturb them.
 */
#include "analysis/MaskCheck.h"

#include "analysis/GermanLocale.h"

#include "analysis/TemperatureScale.h"
#include "model/QuotedText.h"
#include "model/TableTexts.h"

#include <optional>
#include <vector>

namespace {

// A parsed entry with its grey level, which has to be kept because skipped entries make the
// position in the vector differ from it.
struct Entry
{
    int grey;
    TemperatureReading reading;
};

} // namespace

QStringList CheckTable(const TableTexts &texts)
{
    QStringList findings;
    std::vector<Entry> entries;
    int defaults = 0;
    int firstDefault = -1;
    QStringList others;
    for (int grey = 0; grey < kGreyLevels; ++grey) {
        const QString &text = texts[size_t(grey)];
        // Parsing comes first: a text counts as a default entry only if it does not read as a
        // temperature.
        if (std::optional<TemperatureReading> reading = ParseTemperatureText(text)) {
            entries.push_back({grey, std::move(*reading)});
        } else if (text == DefaultTemperature(uint8_t(grey))) {
            // The count is compared before it goes up, so only the first default entry sets the
            // line to name.
            if (defaults++ == 0)
                firstDefault = grey;
        } else {
            others << QStringLiteral("Zeile %1: %2 ist keine Temperatur").arg(MaskLineOf(grey)).arg(QuotedText(text));
        }
    }
    if (defaults > 0)
        findings << QStringLiteral("Zeile %1: %2 ohne Temperatur (die erste in dieser Zeile)")
                        .arg(MaskLineOf(firstDefault))
                        .arg(Counted(defaults, QStringLiteral("Standardeintrag"), QStringLiteral("Standardeinträge")));
    findings << others;

    // Points into entries, which must not grow from here on, or the pointer would dangle.
    const Entry *firstWithUnit = nullptr;
    for (const Entry &entry : entries) {
        // An entry without a unit is neither the reference for others nor a finding itself.
        if (entry.reading.unit.isEmpty())
            continue;
        if (!firstWithUnit)
            firstWithUnit = &entry;
        else if (!UnitsAgree(entry.reading.unit, firstWithUnit->reading.unit))
            findings << QStringLiteral("Zeile %1: Einheit %2 weicht von %3 in Zeile %4 ab")
                            .arg(MaskLineOf(entry.grey))
                            .arg(entry.reading.unit)
                            .arg(firstWithUnit->reading.unit)
                            .arg(MaskLineOf(firstWithUnit->grey));
    }

    int rises = 0;
    int falls = 0;
    for (size_t i = 1; i < entries.size(); ++i) {
        // Each comparison adds 0 or 1. The values 20, 21, 21, 19, 22 give two rises and one fall,
        // so the table rises and only the step from 21 to 19 is reported.
        rises += entries[i].reading.value > entries[i - 1].reading.value;
        falls += entries[i].reading.value < entries[i - 1].reading.value;
    }
    // With as many falls as rises, rising counts as the direction.
    const bool tableRises = rises >= falls;
    for (size_t i = 1; i < entries.size(); ++i) {
        // Neighbours in the vector can be several grey levels apart, which is why the finding
        // names both lines.
        const Entry &before = entries[i - 1];
        const Entry &entry = entries[i];
        const bool against = tableRises ? entry.reading.value < before.reading.value
                                        : entry.reading.value > before.reading.value;
        if (against)
            findings << QStringLiteral("Zeile %1: %2 %3 gegenüber %4 in Zeile %5, die Tabelle %6 sonst")
                            .arg(MaskLineOf(entry.grey))
                            .arg(texts[size_t(entry.grey)].trimmed())
                            .arg(tableRises ? QStringLiteral("fällt") : QStringLiteral("steigt"))
                            .arg(texts[size_t(before.grey)].trimmed())
                            .arg(MaskLineOf(before.grey))
                            .arg(tableRises ? QStringLiteral("steigt") : QStringLiteral("fällt"));
    }
    return findings;
}
