#pragma once

#include <QString>
#include <array>

// The 256 entry texts of a temperature table, index = grey level.
using TableTexts = std::array<QString, 256>;
