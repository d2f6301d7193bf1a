/*
 * Starts and tears down the program's main windows within a test, for which the QApplication must
 * exist already, and counts the windows left over.
 */
#include "support/AppFixture.h"

#include "app/Startup.h"
#include "app/TForm1.h"
#include "app/TForm2.h"

#include <QApplication>
#include <QDir>
#include <QWidget>

namespace AppFixture {

void start()
{
    PrepareApplication(*qApp);
    CreateMainWindows();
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
