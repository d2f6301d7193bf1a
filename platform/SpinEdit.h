#pragma once

#include <QAbstractSpinBox>

// An integer field with arrow buttons. MinValue == MaxValue means no limit;
// otherwise every value set, stepped or left behind when the focus leaves is
// clamped to the range. Only digits, "+", "-" and the decimal separator can
// be typed besides the editing keys; anything else, Enter included, beeps.
// A text that is no integer reads as MinValue.
// Every change of the value, typed or set, is signalled once and announced
// to assistive technology, which reads it through the "value" property.
class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged USER true)

public:
    explicit SpinEdit(QWidget *parent = nullptr);

    int minValue() const { return m_minValue; }
    int maxValue() const { return m_maxValue; }
    void setMinValue(int value);
    void setMaxValue(int value);

    int value() const;
    void setValue(int value);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

signals:
    void valueChanged(int value);

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int clamp(qint64 value) const;
    bool hasLimit() const { return m_minValue != m_maxValue; }
    void noteTextChange();

    int m_minValue = 0;
    int m_maxValue = 0;
    int m_reportedValue = 0;
};
