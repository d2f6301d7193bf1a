// The temperature table in the grid Tempeditor: its content after start-up,
// "Löschen", which cells can be edited and how the cell editor writes.
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "platform/Hint.h"
#include "platform/StringGrid.h"
#include "platform/StringGridEditor.h"
#include "support/AppFixture.h"
#include "support/Scripted.h"
#include "temperature/TemperatureTable.h"
#include "temperature/TemperatureTableModel.h"

#include <QClipboard>
#include <QAbstractButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QTabWidget>
#include <QtTest>

namespace {

// The editor the grid has open, if any; a closed one is hidden at once.
StringGridEditor *OpenEditor()
{
    // A closed editor may still be among the grid's children while it waits to be deleted, so
    // being visible is what counts.
    for (StringGridEditor *editor : Form2->Tempeditor->findChildren<StringGridEditor *>()) {
        if (editor->isVisible())
            return editor;
    }
    return nullptr;
}

QPoint EntryCenter(int grey)
{
    // Scrolling comes first, since visualRect() depends on the scroll position. The point is in
    // the viewport's coordinates, and the model has entries only: row grey, column 0.
    const QModelIndex entry = Form2->Tempeditor->model()->index(grey, 0);
    Form2->Tempeditor->scrollTo(entry);
    return Form2->Tempeditor->visualRect(entry).center();
}

QPoint SectionCenter(QHeaderView *header, int section)
{
    // sectionViewportPosition() takes scrolling into account, so the section must be in view for a
    // click to reach it.
    const int middle = header->sectionViewportPosition(section) + header->sectionSize(section) / 2;
    return header->orientation() == Qt::Horizontal ? QPoint(middle, header->height() / 2)
                                                   : QPoint(header->width() / 2, middle);
}

// A double click as the window system delivers it: press, release, double
// click, release.
void DoubleClick(QWidget *widget, QPoint position = QPoint())
{
    // QTest takes a null point, the default here, as the middle of the widget.
    QTest::mouseClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseDClick(widget, Qt::LeftButton, {}, position);
    QTest::mouseRelease(widget, Qt::LeftButton, {}, position);
}

// Opens the editor on the entry of a grey level by a double click.
StringGridEditor *EditEntry(int grey)
{
    DoubleClick(Form2->Tempeditor->viewport(), EntryCenter(grey));
    return OpenEditor();
}

} // namespace

// Uses one running program for all tests: initTestCase() starts it and brings the grid's page to
// the front, and init() puts the table back before every test and data row. Tests may therefore
// leave the editor open and entries changed, but one that hides the window has to show and
// activate it again itself.
class TestTemperatureTable : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        AppFixture::start();
        Form2->show();
        Form2->PageControl1->setCurrentWidget(Form2->TabSheet2);
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    void cleanupTestCase() { AppFixture::stop(); }
    void init()
    {
        // Esc ends editing but keeps what was typed, so the editor is closed before the entries
        // are reset.
        if (StringGridEditor *editor = OpenEditor())
            QTest::keyClick(editor, Qt::Key_Escape);
        Form1->Lschen1Click();
        Form2->Tempeditor->clearSelection();
    }

    void tableAfterStart();
    void gridLayout();
    void loeschenResetsEntriesButNotTheHeaderRow();
    void fixedCellsRefuseSelectionAndEditing();
    void editorWritesEveryKeystroke();
    void enterTabAndEscTypeNothing_data();
    void enterTabAndEscTypeNothing();
    void editingKeepsLineBreaksAsTheyAre_data();
    void editingKeepsLineBreaksAsTheyAre();
    void pastedLineBreaksStay_data();
    void pastedLineBreaksStay();
};

void TestTemperatureTable::tableAfterStart()
{
    // Cells(column, row) counts the fixed column and row, so grey level 0 stands in row 1 and 255
    // in row 256. The model and the table count entries only.
    StringGrid *grid = Form2->Tempeditor;
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("grau"));
    QCOMPARE(grid->Cells(1, 0), QStringLiteral("Temperatur"));
    for (int grey = 0; grey <= 255; ++grey) {
        QCOMPARE(grid->Cells(0, grey + 1), QString::number(grey));
        QCOMPARE(grid->Cells(1, grey + 1), QStringLiteral("kein Eintrag (%1)").arg(grey));
    }
    // "kein Eintrag (0)" has 16 characters and "kein Eintrag (255)" 18, so nothing is padded or
    // cut.
    QCOMPARE(Form1->TemperatureTable->text(0).size(), 16);
    QCOMPARE(Form1->TemperatureTable->text(37), QStringLiteral("kein Eintrag (37)"));
    QCOMPARE(Form1->TemperatureTable->text(255).size(), 18);
    // The fixed cells are what the header views show.
    QCOMPARE(grid->verticalHeader()->model()->headerData(255, Qt::Vertical).toString(), QStringLiteral("255"));
    QCOMPARE(grid->horizontalHeader()->model()->headerData(0, Qt::Horizontal).toString(),
             QStringLiteral("Temperatur"));
}

void TestTemperatureTable::gridLayout()
{
    StringGrid *grid = Form2->Tempeditor;
    QCOMPARE(grid->ColCount(), 2);
    // 256 grey levels and the header row.
    QCOMPARE(grid->RowCount(), 257);
    QCOMPARE(grid->ColWidths(0), 30);
    QCOMPARE(grid->ColWidths(1), 60);
    QCOMPARE(grid->horizontalHeader()->height(), 20);
    QCOMPARE(grid->rowHeight(0), 20);
    QCOMPARE(grid->rowHeight(255), 20);
    QVERIFY(!grid->tabKeyNavigation());
    QCOMPARE(grid->selectionMode(), QAbstractItemView::ContiguousSelection);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectItems);
    for (QHeaderView *header : {grid->horizontalHeader(), grid->verticalHeader()}) {
        QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);
        QVERIFY(!header->sectionsMovable());
    }
    QVERIFY(grid->verticalScrollBar()->isVisible());
}

void TestTemperatureTable::loeschenResetsEntriesButNotTheHeaderRow()
{
    StringGrid *grid = Form2->Tempeditor;
    Form1->TemperatureTable->setText(0, QStringLiteral("-5 °C"));
    Form1->TemperatureTable->setText(200, QString());
    // With the window hidden the reset has to work on the table itself and must ask nothing; the
    // grid is compared only after it is shown again.
    Form2->hide();
    ScriptedMessages messages;

    Form1->Lschen1Click();

    QCOMPARE(messages.shown.size(), 0);
    QCOMPARE(Form1->TemperatureTable->text(0), DefaultTemperature(0));
    QCOMPARE(Form1->TemperatureTable->text(200), DefaultTemperature(200));
    Form2->show();
    Form2->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form2));
    QCOMPARE(grid->Cells(1, 1), DefaultTemperature(0));
    QCOMPARE(grid->Cells(1, 201), DefaultTemperature(200));
    QCOMPARE(grid->Cells(0, 10), QStringLiteral("9"));
    QCOMPARE(grid->Cells(1, 0), QStringLiteral("Temperatur"));
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("grau"));
}

void TestTemperatureTable::fixedCellsRefuseSelectionAndEditing()
{
    StringGrid *grid = Form2->Tempeditor;
    QHeaderView *column0 = grid->verticalHeader();
    QHeaderView *row0 = grid->horizontalHeader();
    // Section 3 must be in view before its position is asked for; an earlier test may have
    // scrolled the grid far down.
    grid->scrollToTop();

    DoubleClick(column0->viewport(), SectionCenter(column0, 3));
    DoubleClick(row0->viewport(), SectionCenter(row0, 0));
    // The corner button is a direct child of the table view, which keeps buttons deeper inside out
    // of the search.
    QWidget *corner = grid->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    QVERIFY(corner);
    DoubleClick(corner);
    QTest::keyClick(column0, Qt::Key_F2);
    QTest::keyClicks(row0, "x");

    QVERIFY(!OpenEditor());
    QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 0);
    QCOMPARE(grid->Cells(0, 4), QStringLiteral("3"));
    QCOMPARE(grid->Cells(1, 0), QStringLiteral("Temperatur"));
    QCOMPARE(grid->Cells(0, 0), QStringLiteral("grau"));

    // From the first entry the keys that would lead into the fixed cells
    // stay on the entries, so what is typed goes into an entry.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    QTest::keyClick(grid, Qt::Key_Left);
    QTest::keyClick(grid, Qt::Key_Up);
    QTest::keyClick(grid, Qt::Key_Home);
    // The first key typed on an entry opens the editor and replaces the old text: the entry
    // becomes "7", not "kein Eintrag (0)7".
    QTest::keyClicks(grid, "7");
    QVERIFY(OpenEditor());
    QCOMPARE(Form1->TemperatureTable->text(0), QStringLiteral("7"));
    QCOMPARE(grid->Cells(0, 1), QStringLiteral("0"));
    QCOMPARE(grid->Cells(1, 0), QStringLiteral("Temperatur"));

    // The same mouse action on an entry does open the editor.
    QTest::keyClick(OpenEditor(), Qt::Key_Escape);
    QVERIFY(!OpenEditor());
    // Opening here shows that the double clicks above failed because of the fixed cells and not
    // because the helper has no effect.
    QVERIFY(EditEntry(3));
}

void TestTemperatureTable::editorWritesEveryKeystroke()
{
    StringGridEditor *editor = EditEntry(37);
    QVERIFY(editor);
    // The editor covers its cell, so the pointer over it must still find the grid's hint.
    QCOMPARE(HintAt(editor), HintOf(Form2->Tempeditor));
    const QString typed = QStringLiteral("-12,5 °C");
    for (int i = 0; i < typed.size(); ++i) {
        QTest::keyClicks(editor, typed.mid(i, 1));
        // The table is written while typing and not when editing ends. The old text is selected
        // when the editor opens, so after the first key the entry is "-", then "-1", and so on.
        QCOMPARE(Form1->TemperatureTable->text(37), typed.left(i + 1));
    }
    QTest::keyClick(editor, Qt::Key_Backspace);
    QCOMPARE(Form1->TemperatureTable->text(37), QStringLiteral("-12,5 °"));
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Emptying the entry is allowed and keeps the editor open; it does not bring the default back.
    QCOMPARE(Form1->TemperatureTable->text(37), QString());
    QVERIFY(OpenEditor());
    QCOMPARE(Form1->TemperatureTable->text(36), DefaultTemperature(36));
    QCOMPARE(Form1->TemperatureTable->text(38), DefaultTemperature(38));
}

// Tab and Shift+Tab leave the editor open and the entry as it was; the other keys close it.
// endsEditing holds that difference.
void TestTemperatureTable::enterTabAndEscTypeNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("endsEditing");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Esc") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
    QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    QTest::newRow("Shift+Tab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << false;
}

void TestTemperatureTable::enterTabAndEscTypeNothing()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, endsEditing);
    StringGridEditor *editor = EditEntry(100);
    QVERIFY(editor);
    QTest::keyClicks(editor, "40");

    QTest::keyClick(editor, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(Form1->TemperatureTable->text(100), QStringLiteral("40"));
    QCOMPARE(OpenEditor() == nullptr, endsEditing);
    // Enter must not move on to the next entry.
    QCOMPARE(Form2->Tempeditor->currentIndex().row(), 100);
}

void TestTemperatureTable::editingKeepsLineBreaksAsTheyAre_data()
{
    QTest::addColumn<QString>("entry");
    QTest::newRow("CR LF") << QStringLiteral("vor\r\nnach");
    QTest::newRow("lone LF") << QStringLiteral("vor\nnach\n");
    QTest::newRow("lone CR") << QStringLiteral("vor\rnach");
    // Five line breaks of three kinds in a row: CR LF, LF, CR, CR LF, LF. An editor that turns
    // them into one kind would change the entry as soon as a key is typed.
    QTest::newRow("mixed") << QStringLiteral("\r\n\n\r\r\n\n");
    // Qt's text documents give a no-break space back as a plain space from toPlainText(), so it
    // needs a row of its own.
    QTest::newRow("no-break space") << QStringLiteral("20\u00A0°C");
}

void TestTemperatureTable::editingKeepsLineBreaksAsTheyAre()
{
    QFETCH(QString, entry);
    Form1->TemperatureTable->setText(5, entry);
    StringGridEditor *editor = EditEntry(5);
    QVERIFY(editor);
    QCOMPARE(editor->text(), entry);

    // Ctrl+End drops the selection the editor opens with; without it the "!" would replace the
    // entry.
    QTest::keyClick(editor, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(editor, "!");

    QCOMPARE(Form1->TemperatureTable->text(5), entry + u'!');
}

void TestTemperatureTable::pastedLineBreaksStay_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::newRow("CR LF") << QStringLiteral("vor\r\nnach");
    QTest::newRow("lone LF") << QStringLiteral("vor\nnach");
    QTest::newRow("lone CR") << QStringLiteral("vor\rnach");
    QTest::newRow("trailing line break") << QStringLiteral("eins\r\n");
}

void TestTemperatureTable::pastedLineBreaksStay()
{
    QFETCH(QString, pasted);
    StringGridEditor *editor = EditEntry(6);
    QVERIFY(editor);
    QGuiApplication::clipboard()->setText(pasted);

    // Pasting replaces the selected default text, so the entry must equal the pasted text exactly,
    // with its line breaks unchanged.
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);

    QCOMPARE(Form1->TemperatureTable->text(6), pasted);
    QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(editor, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), pasted);
}

QTEST_MAIN(TestTemperatureTable)
#include "tst_temperaturetable.moc"
