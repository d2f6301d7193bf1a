#pragma once

#include <QAbstractSpinBox>

// An integer field with arrow buttons. MinValue == MaxValue means no limit;
// otherwise every value set, stepped or left behind when the focus leaves is
// clamped to the range. Only digits, "+", "-" and the decimal separator can
// be typed besides the editing keys; anything else, Enter included, beeps.
// A text that is no integer reads as MinValue.
class SpinEdit : public QAbstractSpinBox
{
    Q_OBJECT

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

protected:
    StepEnabled stepEnabled() const override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    int clamp(qint64 value) const;
    bool hasLimit() const { return m_minValue != m_maxValue; }

    int m_minValue = 0;
    int m_maxValue = 0;
};
