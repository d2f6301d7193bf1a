#pragma once

// Hands the image windows their handlers: activation shows the window in
// the settings window's selector and zoom text, the picture's mouse runs
// the probe into the settings window's read-outs and the status bar.
void InstallImageWindowHandlers();
