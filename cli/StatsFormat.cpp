/*
 * Looks up a format's word by its enum value, so both orders must match.
 */
#include "cli/StatsFormat.h"

const StatsFormatNames &NamesOf(StatsFormat format)
{
    static const StatsFormatNames names[] = {{QStringLiteral("table")}, {QStringLiteral("csv")}, {QStringLiteral("json")}};
    return names[size_t(format)];
}
