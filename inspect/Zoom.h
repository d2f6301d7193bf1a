#pragma once

// Shows the current image window's zoom in the zoom text, sizes its
// picture to the zoom and fits the window around it. Nothing without a
// current image window.
void ApplyZoom();
