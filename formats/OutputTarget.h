#pragma once

#include "model/Failure.h"

#include <QString>

// The refusal of an output file that exists when --force is not given.
Failure ExistingFile();

// Throws Failure when a file cannot be written at `path`, before anything
// is written or replaced: the name is a folder, its folder is missing or
// not writable, an existing file has no write permission, or it exists
// and may not be replaced.
void CheckOutputTarget(const QString &path, bool replace);
