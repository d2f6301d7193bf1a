#pragma once

// Fills the settings window's swatch with the colour its red, green and
// blue read-outs show (the low 8 bits of each).
void ShowColor();
