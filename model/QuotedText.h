#pragma once

#include <QString>

// Text the user or a file gave, as a message shows it: in double quotes,
// at most kQuotedTextLength characters of it (a cut is marked "…"), and
// every control or format character written as an escape (\t, \e, \x7f,
// \u{202e}) so that nothing of it acts on the terminal or the layout.
inline constexpr int kQuotedTextLength = 80;
QString QuotedText(const QString &text);

// The same without the quotes, for a word that stands on its own in a
// message ("Unbekannter Befehl: improt").
QString ShownText(const QString &text);
