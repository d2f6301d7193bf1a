#pragma once

class FileDialog;
class QWidget;
class TemperatureTableModel;

// The commands "Speichern" and "Laden" of the menu "Temperaturmaske".
// Both show their dialog over `dialogParent`; neither says anything when it
// succeeds; an input or output error escapes as Failure.

// Asks for a name in `saveDialog` (".tm" is forced onto it), asks before
// overwriting an existing file, and writes the table there.
void SaveMaskCommand(FileDialog &saveDialog, const TemperatureTableModel &table, QWidget *dialogParent);

// Asks for a file in `openDialog`, which shows the mask filter for the
// time of the command, and reads it into the table; a file that cannot be
// opened is reported as missing and changes nothing.
void LoadMaskCommand(FileDialog &openDialog, TemperatureTableModel &table, QWidget *dialogParent);
