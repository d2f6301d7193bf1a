/*
 * Keeps a control's whole hint in a dynamic property and only its short part as the tool tip. Both
 * parts are cut at the first bar, so any further bar belongs to the long part.
 */
#include "platform/Hint.h"

#include <QVariant>
#include <QWidget>

namespace {
const char kHintProperty[] = "quendralHint";
}

QString GetShortHint(const QString &hint)
{
    const int bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.left(bar);
}

QString GetLongHint(const QString &hint)
{
    const int bar = hint.indexOf(u'|');
    return bar < 0 ? hint : hint.mid(bar + 1);
}

void SetHint(QWidget *widget, const QString &hint)
{
    widget->setProperty(kHintProperty, hint);
    widget->setToolTip(GetShortHint(hint));
}

QString HintOf(const QWidget *widget)
{
    return widget->property(kHintProperty).toString();
}

QString HintAt(const QWidget *widget)
{
    for (const QWidget *w = widget; w; w = w->parentWidget()) {
        const QString hint = HintOf(w);
        if (!hint.isEmpty())
            return hint;
        // The window's own hint has been tried by now; going on would reach the owner of a dialog,
        // since parentWidget() crosses windows.
        if (w->isWindow())
            break;
    }
    return {};
}
