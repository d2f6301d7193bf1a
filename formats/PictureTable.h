#pragma once

#include <QString>

// A picture's own temperature table: `name.tm` beside `name.bmp`, as
// `import --mask-each` writes it. The commands that read temperatures take
// it when no table is named for all pictures.
QString PictureTablePath(const QString &picturePath);

// Where the runs that write own tables into a picture's folder keep the
// record of their set (StagedSet), so that a reader of any of those tables
// finishes a run that was interrupted: a name in that folder no file takes.
QString PictureTablesAnchor(const QString &picturePath);
