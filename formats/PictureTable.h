#pragma once

#include <QString>

// A picture's own temperature table: `name.tm` beside `name.bmp`, as
// `import --mask-each` writes it. The commands that read temperatures take
// it when no table is named for all pictures.
QString PictureTablePath(const QString &picturePath);
