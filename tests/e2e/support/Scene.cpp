/*
 * Turns the state of the screen into text, pixels and a screenshot, mainly to explain a failed
 * test. Report() paints what is pending, saves the picture and prints Describe(), which lists the
 * visible windows, then the program's own state, then focus and pointer. Window manager and X
 * server are asked beside Qt, so that a disagreement about the active window shows. Describe()
 * copes with missing main windows, while SwatchOnScreen() needs the settings window to exist.
 */
#include "support/Scene.h"

#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/SpinEdit.h"
#include "platform/StatusBar.h"
#include "platform/Swatch.h"
#include "support/XDesktop.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScreen>
#include <QTabWidget>
#include <QTest>
#include <QToolTip>

namespace Scene {

namespace {

// A rectangle at 10,20 that is 160 wide and 120 high becomes "10,20 160x120".
QString Rect(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// The quotes make blanks at the ends visible, as in "motor    ".
QString Quoted(const QString &text)
{
    return u'"' + text + u'"';
}

// Accepts null, since there may be no focus widget or no widget under the pointer. A QDialog with
// the object name ask and the title Copy gives: QDialog ask "Copy".
QString Name(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("none");
    QString name = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->objectName().isEmpty())
        name += u' ' + widget->objectName();
    if (!widget->windowTitle().isEmpty())
        name += u' ' + Quoted(widget->windowTitle());
    return name;
}

void DescribeDialog(QStringList &lines, const QWidget *window)
{
    if (auto *box = qobject_cast<const QMessageBox *>(window)) {
        QStringList buttons;
        for (QAbstractButton *button : box->buttons())
            buttons.append(Quoted(button->text()));
        lines << QStringLiteral("    text %1, buttons %2").arg(Quoted(box->text()), buttons.join(u' '));
    }
    if (auto *dialog = qobject_cast<const QFileDialog *>(window)) {
        lines << QStringLiteral("    folder %1, filters %2")
                     .arg(Quoted(dialog->directory().absolutePath()), dialog->nameFilters().join(u';'));
    }
    // Only visible fields and labels are listed, so the text matches what a user could have read.
    for (const QLineEdit *edit : window->findChildren<QLineEdit *>()) {
        if (edit->isVisible())
            lines << QStringLiteral("    field %1").arg(Quoted(edit->text()));
    }
    for (const QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisible() && !label->text().isEmpty())
            lines << QStringLiteral("    label %1").arg(Quoted(label->text()));
    }
}

void DescribeProgram(QStringList &lines)
{
    // A report can be asked for while the main windows do not exist; the two forms are checked
    // separately, so the first is still described without the second.
    if (!Form1)
        return;
    lines << QStringLiteral("status panels: 0 %1, 1 %2")
                 .arg(Quoted(Form1->StatusBar1->panelText(0)), Quoted(Form1->StatusBar1->panelText(1)));
    // Stacking order runs from the bottom up, so the last image window listed is the topmost.
    for (QMdiSubWindow *window : Form1->ClientArea()->subWindowList(QMdiArea::StackingOrder)) {
        const auto *image = qobject_cast<TForm3 *>(window);
        // Passing the strings in one arg() call fills the places in a single pass, so a percent
        // sign in a title is not taken for a placeholder.
        lines << QStringLiteral("image window %1 at %2%3%4")
                     .arg(Quoted(window->windowTitle()), Rect(window->geometry()),
                          image ? QStringLiteral(", zoom %1, tag %2").arg(image->Zoom).arg(image->Tag) : QString(),
                          window == CurrentImage ? QStringLiteral(", current") : QString());
    }
    if (!Form2)
        return;
    QStringList entries;
    for (int i = 0; i < Form2->Bilder->count(); ++i)
        entries.append(Quoted(Form2->Bilder->itemText(i)));
    // The first arg() call fills %1 to %4 with strings; the two calls after it fill the index and
    // the zoom text.
    lines << QStringLiteral("settings window %1 at %2, page %3, Bilder [%4] selected %5, Zoomtext %6")
                 .arg(Form2->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"),
                      Rect(Form2->frameGeometry()), Quoted(Form2->PageControl1->tabText(Form2->PageControl1->currentIndex())),
                      entries.join(u' '))
                 .arg(Form2->Bilder->currentIndex())
                 .arg(Quoted(Form2->Zoomtext->text()));
    lines << QStringLiteral("read-outs: X %1, Y %2, red %3, green %4, blue %5")
                 .arg(Form2->SpinEdit1->text(), Form2->SpinEdit2->text(), Form2->SpinEdit3->text(),
                      Form2->SpinEdit4->text(), Form2->SpinEdit5->text());
}

// An X window id with the program's window it belongs to, if any.
QString XWindowName(quint64 id)
{
    QString name = QStringLiteral("another window");
    for (QWidget *window : QApplication::topLevelWidgets()) {
        // internalWinId() only reads the id, whereas winId() would create a native window for a
        // widget without one. The attribute check keeps such widgets, whose id is 0, from matching
        // an id of 0.
        if (window->testAttribute(Qt::WA_WState_Created) && window->internalWinId() == id)
            name = Name(window);
    }
    // The id is printed in hexadecimal: 4194310 becomes 0x400006.
    return QStringLiteral("0x%1 (%2)").arg(id, 0, 16).arg(name);
}

QString FileNameForTest()
{
    // Counts over the whole process, so several reports from one test get different file names.
    static int count = 0;
    QString name = QFileInfo(QString::fromLocal8Bit(QTest::currentAppName())).baseName() + u'-'
                   + QString::fromLatin1(QTest::currentTestFunction() ? QTest::currentTestFunction() : "run");
    // Replaces whatever is not a plain letter, digit, underscore or hyphen, since the result
    // becomes a file name.
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]")), QStringLiteral("_"));
    return name + QStringLiteral("-%1").arg(++count);
}

} // namespace

QString Describe()
{
    QStringList lines;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible())
            continue;
        lines << QStringLiteral("window %1 at %2%3%4")
                     .arg(Name(window), Rect(window->frameGeometry()),
                          window->isActiveWindow() ? QStringLiteral(", active") : QString(),
                          window->isModal() ? QStringLiteral(", modal") : QString());
        // The two main windows are left out here because DescribeProgram() covers them with chosen
        // details instead of every label.
        if (window != Form1 && window != Form2)
            DescribeDialog(lines, window);
    }
    DescribeProgram(lines);
    // These two can differ, for instance while the window manager is still moving the focus, and
    // that often explains keys that went astray.
    lines << QStringLiteral("the window manager's active window: %1; the X keyboard focus: %2")
                 .arg(XWindowName(XDesktop::ActiveWindow()), XWindowName(XDesktop::FocusWindow()));
    lines << QStringLiteral("focus %1, pointer at %2,%3 over %4")
                 .arg(Name(QApplication::focusWidget()))
                 .arg(QCursor::pos().x())
                 .arg(QCursor::pos().y())
                 .arg(Name(QApplication::widgetAt(QCursor::pos())));
    if (QToolTip::isVisible())
        lines << QStringLiteral("tool tip %1").arg(Quoted(QToolTip::text()));
    return lines.join(u'\n');
}

void PaintNow()
{
    // repaint() draws at once, where update() would only queue the work for a later turn of the
    // event loop.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible())
            window->repaint();
    }
    // Brings the X server up to date before anything is grabbed. It also processes pending Qt
    // events, so handlers and timers of the program can run during this call.
    QGuiApplication::sync();
}

QColor PixelOnScreen(QPoint global)
{
    // Window 0 stands for the whole screen, so the grab gets what is really shown at that point,
    // including a window that covers the expected one.
    return QGuiApplication::primaryScreen()->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

QColor SwatchOnScreen()
{
    // The swatch's centre stays clear of its border, but the settings window has to be uncovered
    // there for the colour to be its own.
    return PixelOnScreen(Form2->Image1->mapToGlobal(Form2->Image1->rect().center()));
}

void Report(const QString &reason)
{
    PaintNow();
    // Taken right after painting and before the text is gathered, so picture and description stay
    // close together. An empty path means that no picture was saved and is printed as (none).
    const QString screenshot = XDesktop::SaveScreenshot(FileNameForTest());
    qInfo().noquote() << "----" << reason << "\nWhat the screen showed:\n" + Describe()
                      << "\nScreenshot:" << (screenshot.isEmpty() ? QStringLiteral("(none)") : screenshot);
}

} // namespace Scene
