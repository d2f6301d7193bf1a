#include "platform/StatusBar.h"

#include <QLabel>
#include <QLayout>

StatusBar::StatusBar(QWidget *parent)
    : QStatusBar(parent)
{
    setSizeGripEnabled(false);
    setFixedHeight(kHeight);
    setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 2; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setTextFormat(Qt::PlainText);
        m_panels[i]->setMinimumWidth(0);
    }
    m_panels[0]->setFixedWidth(kPanel0Width);
    addWidget(m_panels[0], 0);
    addWidget(m_panels[1], 1);
    // The panels fill the bar; QStatusBar's own spacing would shift panel 1.
    if (layout())
        layout()->setSpacing(0);
}

QString StatusBar::panelText(int index) const
{
    return m_panels[index]->text();
}

void StatusBar::setPanelText(int index, const QString &text)
{
    m_panels[index]->setText(text);
}

QLabel *StatusBar::panel(int index) const
{
    return m_panels[index];
}
