#pragma once

// The refusal sound of the input controls. Counted so that tests can see it.
void Beep();
int BeepCount();
