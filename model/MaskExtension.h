#pragma once

#include <QString>

// The name a temperature mask is saved under: a dot among the last four
// characters but one (the nearest to the end first) cuts the name there, at
// most four characters going, and ".tm" is appended. "maske.txt" gives
// "maske.tm", "maske.jpeg" gives "maskeg.tm", "maske." gives "maske..tm".
// A dot in a folder name is never taken: "/x.y/ab" gives "/x.y/ab.tm".
QString ForceMaskExtension(const QString &fileName);
