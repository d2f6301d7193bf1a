#pragma once

#include "analysis/LevelScale.h"
#include "analysis/TableBuilder.h"
#include "model/TableTexts.h"

// The temperature table of imported pictures: level g's entry is the
// temperature the scale gives it, written as `mask fill` writes entries;
// level 255 keeps its default entry, so that no temperature shows there.
TableTexts LevelTable(const LevelScale &scale, const EntryFormat &format);

// The fewest decimals, at least 1, with which every two neighbouring
// levels' entries differ (9, the most an entry takes, when none do; 1 when
// all levels hold one temperature).
int FewestDistinctDecimals(const LevelScale &scale, EntryFormat format);

// The temperature each level's entry reads back as (0 for level 255), for
// LevelScale::measureAgainst().
std::array<float, LevelScale::kGreyLevelCount> EntryValues(const TableTexts &table);
