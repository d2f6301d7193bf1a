#pragma once

#include "formats/CameraSidecar.h"

#include <QString>

// The particulars of a camera's picture as lines "Name: Wert", as info
// prints them: camera, lens, time of capture, frames, and each parameter,
// a corrected one with what the camera recorded.
QString CameraParticularsText(const CameraParticulars &particulars);
