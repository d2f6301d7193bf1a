/*
 * Checks how image windows are arranged in the main window's MDI area, first as pure geometry and
 * then through the real menu handlers. The data-driven tests of TileCells and CascadeRects compare
 * computed rectangles with literal ones and do not look at the windows. The others open real
 * windows through scripted file dialogs, take a snapshot, run a TForm1 command and compare the
 * snapshot, the minimised window and the geometry of the rest. Each test function and data row
 * gets its own application session, built in init and torn down in cleanup, so no window survives
 * from one to the next.
 */
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "app/WindowArrangement.h"
#include "images/ImageList.h"
#include "images/TForm3.h"
#include "platform/FailureGuard.h"
#include "support/AppFixture.h"
#include "support/ImageFiles.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"

#include <QComboBox>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <optional>

// Both types travel through QTest data columns, which store them in QVariant. The declarations
// have to stand at global scope, outside the unnamed namespace, and ahead of the first addColumn
// or QFETCH that uses them.
Q_DECLARE_METATYPE(TileDirection)
Q_DECLARE_METATYPE(CascadeEntry)

namespace {

// Gives position and then size, so QRect(300, 0, 300, 400) reads as "(300,0 300x400)" in a failure
// message.
QString Describe(const QRect &rect)
{
    return QStringLiteral("(%1,%2 %3x%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
}

// Empty when the rectangles lie inside the area, do not overlap and
// together cover all of it; otherwise what is wrong.
QString PartitionProblem(const QList<QRect> &rects, const QRect &area)
{
    // Containment and pairwise disjointness are checked first. Only then does an equal pixel sum
    // prove that there is no gap, since an overlap could otherwise make up for a hole of the same
    // size.
    qint64 covered = 0;
    for (int i = 0; i < rects.size(); ++i) {
        if (!area.contains(rects[i]))
            return Describe(rects[i]) + QStringLiteral(" lies outside ") + Describe(area);
        for (int j = i + 1; j < rects.size(); ++j) {
            if (rects[i].intersects(rects[j]))
                return Describe(rects[i]) + QStringLiteral(" overlaps ") + Describe(rects[j]);
        }
        // One factor is widened before multiplying, so the product is computed in 64 bits and not
        // in int.
        covered += qint64(rects[i].width()) * rects[i].height();
    }
    if (covered != qint64(area.width()) * area.height())
        return QStringLiteral("%1 of %2 pixels covered").arg(covered).arg(qint64(area.width()) * area.height());
    return QString();
}

// Positions are relative to the viewport, which is why callers compare them with rectangles that
// start at (0, 0).
QList<QRect> Geometries(const QList<QMdiSubWindow *> &windows)
{
    QList<QRect> rects;
    for (QMdiSubWindow *window : windows)
        rects.append(window->geometry());
    return rects;
}

// What an arrangement must leave alone.
struct Untouched
{
    // The two pointers are compared by identity only and are never dereferenced here.
    QMdiSubWindow *active = nullptr;
    TForm3 *current = nullptr;
    int selected = -1;
    QString zoomText;
    bool settingsVisible = false;
    QRect settingsGeometry;

    // Reads the live globals Form1, Form2 and CurrentImage, so it needs a running session. Take
    // the snapshot after pending events are handled, otherwise a late activation would look like a
    // change made by the command.
    static Untouched Now()
    {
        return {Form1->ClientArea()->activeSubWindow(), CurrentImage, Form2->Bilder->currentIndex(),
                Form2->Zoomtext->text(), Form2->isVisible(), Form2->geometry()};
    }
    bool operator==(const Untouched &other) const
    {
        return active == other.active && current == other.current && selected == other.selected
               && zoomText == other.zoomText && settingsVisible == other.settingsVisible
               && settingsGeometry == other.settingsGeometry;
    }
};

// Calls the handler directly on the global Form1 inside RunGuarded. The events are then processed
// so that posted layout and resize work has been done before the caller reads any geometry.
void RunCommand(void (TForm1::*command)())
{
    RunGuarded([command] { (Form1->*command)(); });
    QApplication::processEvents();
}

} // namespace

class TestWindowArrangement : public QObject
{
    Q_OBJECT

private:
    // Declared before the session and therefore destroyed after it. The directory is shared by all
    // tests of the run.
    QTemporaryDir m_dir;
    std::optional<AppFixture::Session> m_session;
    // These two point into m_session and are set anew by init. They are valid only between init
    // and cleanup.
    ScriptedFileDialogs *m_dialogs = nullptr;
    ScriptedMessages *m_messages = nullptr;

    // Opens `count` image windows of a picture of the given size.
    QList<QMdiSubWindow *> openWindows(int count, QSize pictureSize)
    {
        QImage image(pictureSize, QImage::Format_RGB888);
        image.fill(Qt::darkGray);
        const QString path = WriteBitmapFile(m_dir, QStringLiteral("bild.bmp"), image);
        // The same file is opened each time, so the tests rely on a repeated path giving a further
        // window. Callers check the resulting number.
        for (int i = 0; i < count; ++i)
            ImageWindows::open(*m_dialogs, path);
        QApplication::processEvents();
        return Form1->ClientArea()->subWindowList(QMdiArea::CreationOrder);
    }

    // Opens arranged + 1 windows, minimises the last but one and makes the
    // first the active one, so that neither the newest nor the minimised
    // window is. Returns the minimised window.
    QMdiSubWindow *prepare(int arranged, QSize pictureSize)
    {
        const QList<QMdiSubWindow *> windows = openWindows(arranged + 1, pictureSize);
        // QVERIFY returns without a value and cannot be used in a function with a result, so a
        // wrong window count is reported as a null pointer that the caller verifies.
        if (windows.size() != arranged + 1)
            return nullptr;
        // With arranged = 3 there are four windows: index 2 is minimised, index 0 becomes active
        // and index 3 is the newest. With arranged = 0 the index would be -1, and the maximum
        // makes it 0, the only window.
        QMdiSubWindow *minimised = windows[std::max(0, arranged - 1)];
        minimised->showMinimized();
        // For arranged = 0 or 1 the first window is the minimised one, so it is not activated
        // explicitly.
        if (windows[0] != minimised)
            Form1->ClientArea()->setActiveSubWindow(windows[0]);
        QApplication::processEvents();
        return minimised;
    }

    // A minimised window's place measured from the bottom of the viewport,
    // where the area keeps its row of minimised windows.
    static QRect PlaceFromBottom(QMdiSubWindow *window)
    {
        // The distance stays the same when the viewport changes height: a top edge at 570 in a
        // viewport 600 high gives -30, as does 580 in one 610 high.
        return window->geometry().translated(0, -Form1->ClientArea()->viewport()->height());
    }

    // The part of the area the arranged windows may take: above the row of
    // minimised windows.
    static QRect FreeArea(QMdiSubWindow *minimised)
    {
        // The top edge of the minimised window serves as the height, so a top at 570 leaves rows 0
        // to 569. This holds only while the area is not scrolled, as the geometry is relative to
        // the viewport.
        return QRect(0, 0, Form1->AvailableSize().width(), minimised->geometry().top());
    }

    // In stacking order the topmost window comes last; in creation order the newest does.
    static QList<QMdiSubWindow *> Arranged(QMdiArea::WindowOrder order)
    {
        QList<QMdiSubWindow *> windows;
        for (QMdiSubWindow *window : Form1->ClientArea()->subWindowList(order)) {
            if (!window->isMinimized())
                windows.append(window);
        }
        return windows;
    }

private slots:
    void init()
    {
        m_session.emplace();
        m_dialogs = &m_session->dialogs;
        m_messages = &m_session->messages;
        // Sizes such as AvailableSize are read by the tests right away, so the main window has to
        // be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QApplication::processEvents();
    }

    void cleanup()
    {
        // Ends the session here and not at the next init, so its windows are gone before another
        // one is built.
        m_session.reset();
    }

    void tileCells_data()
    {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<int>("count");
        QTest::addColumn<TileDirection>("direction");
        QTest::addColumn<QList<QRect>>("cells");

        const QRect area(0, 0, 600, 400);
        const auto side = TileDirection::SideBySide;
        const auto below = TileDirection::OneBelowTheOther;
        QTest::newRow("side by side, 1") << area << 1 << side << QList<QRect>{area};
        QTest::newRow("side by side, 2") << area << 2 << side
                                         << QList<QRect>{{0, 0, 300, 400}, {300, 0, 300, 400}};
        QTest::newRow("side by side, 3")
            << area << 3 << side << QList<QRect>{{0, 0, 200, 400}, {200, 0, 200, 400}, {400, 0, 200, 400}};
        // Five windows make two columns of two and three. 400 / 3 leaves one pixel over, so the
        // rows start at 0, 133 and 266 and the last is 134 high.
        QTest::newRow("side by side, 5: two columns, the last with three")
            << area << 5 << side
            << QList<QRect>{{0, 0, 300, 200},   {0, 200, 300, 200},   {300, 0, 300, 133},
                            {300, 133, 300, 133}, {300, 266, 300, 134}};
        QTest::newRow("one below the other, 2")
            << area << 2 << below << QList<QRect>{{0, 0, 600, 200}, {0, 200, 600, 200}};
        QTest::newRow("one below the other, 3")
            << area << 3 << below << QList<QRect>{{0, 0, 600, 133}, {0, 133, 600, 133}, {0, 266, 600, 134}};
        QTest::newRow("one below the other, 5: two rows, the last with three")
            << area << 5 << below
            << QList<QRect>{{0, 0, 300, 200},   {300, 0, 300, 200},   {0, 200, 200, 200},
                            {200, 200, 200, 200}, {400, 200, 200, 200}};
        // The cells must start at the area's own corner: columns at 10, 210 and 410, with the
        // spare pixel of 601 going to the last, 201 wide.
        QTest::newRow("offset area, uneven width")
            << QRect(10, 20, 601, 401) << 3 << side
            << QList<QRect>{{10, 20, 200, 401}, {210, 20, 200, 401}, {410, 20, 201, 401}};
        QTest::newRow("no windows") << area << 0 << side << QList<QRect>{};
        QTest::newRow("empty area") << QRect(0, 0, 0, 400) << 2 << side << QList<QRect>{};
    }
    void tileCells()
    {
        QFETCH(QRect, area);
        QFETCH(int, count);
        QFETCH(TileDirection, direction);
        QFETCH(QList<QRect>, cells);
        QCOMPARE(TileCells(area, count, direction), cells);
    }

    void tileCellsPartitionTheArea()
    {
        // 997 and 613 are primes, so no division into 2 to 30 parts comes out even and every split
        // has a remainder to place. The corner (7, 3) exposes cells computed from the origin.
        const QRect area(7, 3, 997, 613);
        for (TileDirection direction : {TileDirection::SideBySide, TileDirection::OneBelowTheOther}) {
            // Starts at 1 because zero cells cover nothing, which PartitionProblem would report.
            for (int count = 1; count <= 30; ++count) {
                const QList<QRect> cells = TileCells(area, count, direction);
                QCOMPARE(cells.size(), count);
                const QString problem = PartitionProblem(cells, area);
                QVERIFY2(problem.isEmpty(), qPrintable(QStringLiteral("%1 cells: ").arg(count) + problem));
            }
        }
    }

    void cascadeRects_data()
    {
        QTest::addColumn<QList<CascadeEntry>>("entries");
        QTest::addColumn<QList<QRect>>("places");

        QTest::newRow("sizes kept")
            << QList<CascadeEntry>{{{100, 80}, 20}, {{120, 90}, 20}, {{100, 80}, 20}}
            << QList<QRect>{{0, 0, 100, 80}, {20, 20, 120, 90}, {40, 40, 100, 80}};
        // The second corner is (20, 20), leaving 380 by 280 of the 400 by 300 area, so 500 by 290
        // is cut to that.
        QTest::newRow("held within the area")
            << QList<CascadeEntry>{{{390, 290}, 20}, {{500, 290}, 20}}
            << QList<QRect>{{0, 0, 390, 290}, {20, 20, 380, 280}};
        // The third corner is 20 + 30 = 50 in both directions. The last entry's own title bar
        // moves nothing.
        QTest::newRow("offset by the title bar of the one before")
            << QList<CascadeEntry>{{{50, 50}, 20}, {{50, 50}, 30}, {{50, 50}, 20}}
            << QList<QRect>{{0, 0, 50, 50}, {20, 20, 50, 50}, {50, 50, 50, 50}};
        // At (100, 100) 200 of 300 rows are left. The next corner, (200, 200), would leave only
        // 100, less than half, so the third window returns to the origin.
        QTest::newRow("begins again once less than half is left")
            << QList<CascadeEntry>{{{50, 50}, 100}, {{50, 50}, 100}, {{50, 50}, 100}, {{50, 50}, 100}}
            << QList<QRect>{{0, 0, 50, 50}, {100, 100, 50, 50}, {0, 0, 50, 50}, {100, 100, 50, 50}};
    }
    void cascadeRects()
    {
        QFETCH(QList<CascadeEntry>, entries);
        QFETCH(QList<QRect>, places);
        QCOMPARE(CascadeRects(QRect(0, 0, 400, 300), entries), places);
    }

    void tile_data()
    {
        QTest::addColumn<TileDirection>("direction");
        QTest::addColumn<int>("arranged");
        for (int arranged : {1, 2, 3, 5}) {
            QTest::addRow("Nebeneinander, %d", arranged) << TileDirection::SideBySide << arranged;
            QTest::addRow("Untereinander, %d", arranged) << TileDirection::OneBelowTheOther << arranged;
        }
    }
    void tile()
    {
        QFETCH(TileDirection, direction);
        QFETCH(int, arranged);
        QMdiSubWindow *minimised = prepare(arranged, {40, 30});
        QVERIFY(minimised);
        const QRect minimisedPlace = PlaceFromBottom(minimised);
        const Untouched before = Untouched::Now();

        RunCommand(direction == TileDirection::SideBySide ? &TForm1::Nebeneinander1Click
                                                          : &TForm1::Untereinander1Click);

        QVERIFY(minimised->isMinimized());
        QCOMPARE(PlaceFromBottom(minimised), minimisedPlace);
        QVERIFY(Untouched::Now() == before);
        QVERIFY(m_messages->shown.isEmpty());

        const QList<QMdiSubWindow *> windows = Arranged(QMdiArea::CreationOrder);
        QCOMPARE(windows.size(), arranged);
        const QRect free = FreeArea(minimised);
        const QString problem = PartitionProblem(Geometries(windows), free);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // Up to three windows form a single row or column, so each spans the full height or width.
        // Five are split into two, where this no longer holds.
        if (arranged <= 3) {
            for (QMdiSubWindow *window : windows) {
                if (direction == TileDirection::SideBySide)
                    QCOMPARE(window->height(), free.height());
                else
                    QCOMPARE(window->width(), free.width());
            }
        }
        // Everything fits, so no scroll bar takes room from the area.
        QCOMPARE(Form1->ClientArea()->viewport()->size(), Form1->AvailableSize());
    }

    void cascade_data()
    {
        QTest::addColumn<int>("arranged");
        for (int arranged : {1, 2, 3, 5})
            QTest::addRow("Übereinander, %d", arranged) << arranged;
    }
    void cascade()
    {
        QFETCH(int, arranged);
        // Pictures nearly as wide as the area: later windows must be held in.
        const QSize available = Form1->AvailableSize();
        QMdiSubWindow *minimised = prepare(arranged, {available.width() - 40, available.height() / 2});
        QVERIFY(minimised);
        const QRect minimisedPlace = PlaceFromBottom(minimised);
        const Untouched before = Untouched::Now();
        // Taken before the command, so that sizesBefore[k] belongs to stack[k]. The comparison of
        // the stacking order afterwards keeps the indices valid.
        const QList<QMdiSubWindow *> stack = Arranged(QMdiArea::StackingOrder);
        QList<QSize> sizesBefore;
        for (QMdiSubWindow *window : stack)
            sizesBefore.append(window->size());

        RunCommand(&TForm1::bereinander1Click);

        QVERIFY(minimised->isMinimized());
        QCOMPARE(PlaceFromBottom(minimised), minimisedPlace);
        QVERIFY(Untouched::Now() == before);
        QCOMPARE(Arranged(QMdiArea::StackingOrder), stack);

        const QRect free = FreeArea(minimised);
        QPoint corner = free.topLeft();
        for (int k = 0; k < stack.size(); ++k) {
            const QRect place = stack[k]->geometry();
            QCOMPARE(place.topLeft(), corner);
            // QRect::right() and bottom() name the last pixel inside, hence the + 1. With a free
            // area of 400 by 300 and the corner at (20, 20), the room is 380 by 280.
            const QSize room(free.right() + 1 - corner.x(), free.bottom() + 1 - corner.y());
            // Each dimension is limited on its own, so a window that is too wide keeps its height.
            QCOMPARE(place.size(), sizesBefore[k].boundedTo(room));
            const int titleBar = stack[k]->contentsMargins().top();
            // A zero margin would make the caption empty and stop the expected corner from
            // advancing, and the overlap check below would prove nothing.
            QVERIFY(titleBar > 0);
            // Nothing above this window in the stack covers its title bar.
            const QRect caption(place.topLeft(), QSize(place.width(), titleBar));
            for (int above = k + 1; above < stack.size(); ++above)
                QVERIFY(!caption.intersects(stack[above]->geometry()));
            // Moves on by this window's own title bar, and never back to the origin: the
            // expectation assumes that five windows fit before the cascade would begin again.
            corner += QPoint(titleBar, titleBar);
        }
    }

    // With only minimised windows, or none, the arrangements leave all as is.
    void nothingToArrange()
    {
        RunCommand(&TForm1::Nebeneinander1Click);
        RunCommand(&TForm1::Untereinander1Click);
        RunCommand(&TForm1::bereinander1Click);
        QVERIFY(Form1->ClientArea()->subWindowList().isEmpty());

        // Zero arranged windows still opens one, which is minimised, so the area is not empty but
        // has nothing to arrange.
        QMdiSubWindow *minimised = prepare(0, {40, 30});
        QVERIFY(minimised);
        const QRect place = PlaceFromBottom(minimised);
        const Untouched before = Untouched::Now();
        for (auto command : {&TForm1::Nebeneinander1Click, &TForm1::Untereinander1Click, &TForm1::bereinander1Click}) {
            RunCommand(command);
            QVERIFY(minimised->isMinimized());
            QCOMPARE(PlaceFromBottom(minimised), place);
            QVERIFY(Untouched::Now() == before);
        }
        QVERIFY(m_messages->shown.isEmpty());
    }

    // A scrolled area is arranged from its origin; afterwards nothing is left
    // to scroll and the windows fill the whole viewport.
    void tilingAScrolledAreaFillsTheViewport()
    {
        const QList<QMdiSubWindow *> windows = openWindows(2, {40, 30});
        QCOMPARE(windows.size(), 2);
        // Read before the move below, so the value serves as the reference for a viewport without
        // scroll bars.
        const QSize available = Form1->AvailableSize();
        windows[1]->move(available.width() + 300, available.height() + 300);
        QApplication::processEvents();
        QMdiArea *area = Form1->ClientArea();
        // Makes sure that the move really created a scroll range; without one the rest would pass
        // without testing a scrolled area.
        QVERIFY(area->horizontalScrollBar()->maximum() > 0);
        area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        QApplication::processEvents();

        RunCommand(&TForm1::Nebeneinander1Click);

        QCOMPARE(area->viewport()->size(), available);
        QCOMPARE(area->horizontalScrollBar()->value(), 0);
        QCOMPARE(area->verticalScrollBar()->value(), 0);
        // No window is minimised here, so the two must share the whole viewport and not just the
        // part above a row of minimised ones.
        const QString problem = PartitionProblem(Geometries(windows), QRect(QPoint(0, 0), available));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
};

// Supplies main with a QApplication, which the widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestWindowArrangement)
#include "tst_windowarrangement.moc"
