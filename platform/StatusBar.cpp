#include "platform/StatusBar.h"

#include <QLabel>
#include <algorithm>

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
    placePanels();
}

// The panels are placed by hand: QStatusBar's own layout adds margins and
// spacing that would move panel 0 off the left edge and panel 1 off 300.
void StatusBar::placePanels()
{
    m_panels[0]->setGeometry(0, 0, kPanel0Width, height());
    m_panels[1]->setGeometry(kPanel0Width, 0, std::max(0, width() - kPanel0Width), height());
}

void StatusBar::resizeEvent(QResizeEvent *event)
{
    QStatusBar::resizeEvent(event);
    placePanels();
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
