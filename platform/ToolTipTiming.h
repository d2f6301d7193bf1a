#pragma once

class QApplication;

// Tool tips show the short hint after 500 ms of rest, hide after 2,500 ms,
// and follow after 50 ms when the pointer moves straight on from a shown
// tip to another control with a hint.
void InstallToolTipTiming(QApplication &app);
