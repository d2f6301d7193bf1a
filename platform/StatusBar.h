#pragma once

#include <QStatusBar>

class QLabel;

// The main window's status bar: 20 pixels high, panel 0 from the left edge
// 300 pixels wide, panel 1 from there to the right end.
class StatusBar : public QStatusBar
{
    Q_OBJECT

public:
    explicit StatusBar(QWidget *parent = nullptr);

    static constexpr int kHeight = 20;
    static constexpr int kPanel0Width = 300;

    QString panelText(int index) const;
    void setPanelText(int index, const QString &text);
    QLabel *panel(int index) const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placePanels();
    QLabel *m_panels[2];
};
