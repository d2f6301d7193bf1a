/*
 * Holds an integer as the text of the line edit and works the value out from it on each read.
 * Typing, stepping and setValue() all reach noteTextChange() through the line edit's textChanged.
 * Text typed out of range may stand for a while: value() already reads it clamped, and losing the
 * focus rewrites it.
 */
#include "platform/SpinEdit.h"

#include "platform/Beep.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <limits>

namespace {

bool IsTypableCharacter(QChar c)
{
    return c.isDigit() || c == u'+' || c == u'-' || c == QLocale().decimalPoint().front();
}

} // namespace

SpinEdit::SpinEdit(QWidget *parent)
    : QAbstractSpinBox(parent)
{
    setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    setKeyboardTracking(true);
    lineEdit()->setText(QStringLiteral("0"));
    connect(lineEdit(), &QLineEdit::textChanged, this, &SpinEdit::noteTextChange);
}

void SpinEdit::noteTextChange()
{
    const int current = value();
    // Different texts can mean one value: "7" and "+7", or "50" and "500" under a maximum of 10.
    if (current == m_reportedValue)
        return;
    // Stored before the signal, so that a slot which sets the value again is compared with this
    // one.
    m_reportedValue = current;
    QAccessibleValueChangeEvent event(this, current);
    QAccessible::updateAccessibility(&event);
    emit valueChanged(current);
}

void SpinEdit::setMinValue(int value)
{
    m_minValue = value;
    setValue(this->value());
}

void SpinEdit::setMaxValue(int value)
{
    m_maxValue = value;
    setValue(this->value());
}

// Takes 64 bits so that a step up from 2147483647 arrives as 2147483648 and is cut back, where an
// int sum would overflow.
int SpinEdit::clamp(qint64 value) const
{
    if (hasLimit()) {
        if (value < m_minValue)
            return m_minValue;
        if (value > m_maxValue)
            return m_maxValue;
    }
    if (value < std::numeric_limits<int>::min())
        return std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int SpinEdit::value() const
{
    bool ok = false;
    // toInt() fails beyond the 32-bit range too, so 3000000000 reads as the minimum.
    const int parsed = text().trimmed().toInt(&ok);
    return clamp(ok ? parsed : m_minValue);
}

void SpinEdit::setValue(int value)
{
    const QString newText = QString::number(clamp(value));
    // QLineEdit::setText() moves the cursor and clears the undo history, so equal text is left
    // alone. Comparing texts, not values, still turns "007" into "7".
    if (lineEdit()->text() != newText)
        lineEdit()->setText(newText);
}

void SpinEdit::stepBy(int steps)
{
    setValue(clamp(static_cast<qint64>(value()) + steps));
    selectAll();
}

QAbstractSpinBox::StepEnabled SpinEdit::stepEnabled() const
{
    // Both arrows stay enabled at a limit; stepBy() clamps the result.
    return StepUpEnabled | StepDownEnabled;
}

QValidator::State SpinEdit::validate(QString &input, int &) const
{
    // Checks characters only, so that a lone "-" can stand while a number is being typed.
    for (QChar c : input) {
        if (!IsTypableCharacter(c))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

void SpinEdit::keyPressEvent(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Beep();
        // An accepted key does not travel on to the parent, so Enter does not press a dialog's
        // default button.
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Backspace and the like carry no printable text, and Ctrl or Alt combinations are shortcuts;
    // they all go to the base class.
    const bool isCharacter = !typed.isEmpty() && typed.front().isPrint()
                             && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (isCharacter && !IsTypableCharacter(typed.front())) {
        Beep();
        event->accept();
        return;
    }
    QAbstractSpinBox::keyPressEvent(event);
}

void SpinEdit::focusOutEvent(QFocusEvent *event)
{
    // Corrects the text before the base class emits editingFinished.
    setValue(value());
    QAbstractSpinBox::focusOutEvent(event);
}
