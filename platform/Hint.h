#pragma once

#include <QString>

class QWidget;

// A hint is "short|long": the short part is the tool tip, the long part
// goes to status panel 0. A hint without a bar is both.
QString GetShortHint(const QString &hint);
QString GetLongHint(const QString &hint);

// Gives a control its hint; the tool tip shows the short part.
void SetHint(QWidget *widget, const QString &hint);
QString HintOf(const QWidget *widget);

// The hint of the widget or, if empty, of its nearest enclosing widget
// with a hint, up to its window; empty when none has one.
QString HintAt(const QWidget *widget);
