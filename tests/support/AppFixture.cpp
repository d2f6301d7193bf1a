#include "support/AppFixture.h"

#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/TForm2.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTest>
#include <QWidget>

namespace AppFixture {

bool mainWindowPlaced()
{
    return Form1 && Form1->frameGeometry() == Form1->screen()->availableGeometry();
}

void start()
{
    PrepareApplication(*qApp);
    CreateMainWindows();
    // Sizes, positions and the focus the tests check are those of the final
    // layout, not of the window before the window manager maximised it.
    if (!QTest::qWaitFor(mainWindowPlaced))
        qWarning("The main window does not cover the work area");
}

void stop()
{
    DestroyMainWindows();
    QApplication::processEvents();
}

int strayTopLevels()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget == Form1 || widget == Form2)
            continue;
        // Menus and tool tips are left out even while visible; other top-levels count only when
        // shown.
        if (widget->inherits("QMenu") || widget->inherits("QTipLabel"))
            continue;
        if (widget->isVisible())
            ++count;
    }
    return count;
}

QString sourcePath(const QString &relative)
{
    return QDir(QStringLiteral(QUENDRAL_SOURCE_DIR)).filePath(relative);
}

} // namespace AppFixture
