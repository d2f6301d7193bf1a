#pragma once

#include <QObject>
#include <QPointer>

#include "images/TForm3.h"

class QMdiArea;


// Tells image windows when they become or stop being the program's focused
// window: FormActivate when one takes the focus, from another image window
// or from the settings window, FormDeactivate when the focus passes from it
// to any other window of the program. The MDI area alone does not say so
// when the focus moves to another top-level window.
class ImageFocus : public QObject
{
    Q_OBJECT

public:
    explicit ImageFocus(QMdiArea *area);
    ~ImageFocus() override;

    // The image window that has the focus now, or none.
    TForm3 *focused() const { return m_focused; }

    // An image window being destroyed is no longer told anything.
    static void forget(TForm3 *window);

private:
    void update();

    QMdiArea *m_area;
    QPointer<TForm3> m_focused;
};
