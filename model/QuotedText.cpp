/*
 * Escapes a text one code point at a time and stops before the first piece that would pass the
 * length limit.
 */
#include "model/QuotedText.h"

namespace {

// How a character reads in a message: itself, or its escape.
QString Shown(char32_t c)
{
    // Must come before the category test, which would turn a tab, also a control character, into
    // \x09.
    switch (c) {
    case U'\t':
        return QStringLiteral("\\t");
    case U'\n':
        return QStringLiteral("\\n");
    case U'\r':
        return QStringLiteral("\\r");
    case 0x1b:
        return QStringLiteral("\\e");
    default:
        break;
    }
    const QChar::Category category = QChar::category(c);
    if (category == QChar::Other_Control)
        return QStringLiteral("\\x%1").arg(uint(c), 2, 16, QLatin1Char('0'));
    if (category == QChar::Other_Format || category == QChar::Other_Surrogate || category == QChar::Separator_Line
        || category == QChar::Separator_Paragraph)
        return QStringLiteral("\\u{%1}").arg(uint(c), 0, 16);
    return QString::fromUcs4(&c, 1);
}

} // namespace

QString QuotedText(const QString &text)
{
    return u'"' + ShownText(text) + u'"';
}

QString ShownText(const QString &text)
{
    QString shown;
    int length = 0;
    bool cut = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        const QString piece = Shown(c);
        // Counts the escaped form and never splits a piece: after 78 letters, \x7f would make 82,
        // so only the 78 stay.
        if (length + piece.size() > kQuotedTextLength) {
            cut = true;
            break;
        }
        shown += piece;
        length += int(piece.size());
    }
    // The mark comes on top of the limit, so a cut text can reach 81.
    return cut ? shown + u'…' : shown;
}
