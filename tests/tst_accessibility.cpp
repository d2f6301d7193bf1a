/*
 * Checks what assistive technology reads from the program's windows: names, values and change
 * signals. The first tests build a SpinEdit or a TForm2 on their own; the later ones start an
 * application session, open an example picture through the scripted file dialog and query the live
 * widgets through QAccessible. The last test walks the accessible trees of both main forms and
 * collects the controls without a name.
 */
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "images/TForm3.h"
#include "platform/PictureControl.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "platform/Swatch.h"
#include "support/AppFixture.h"
#include "support/ImageWindows.h"
#include "support/Scripted.h"
#include "temperature/TemperatureTableModel.h"

#include <QAccessible>
#include <QComboBox>
#include <QToolButton>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>
#include <optional>

namespace {

QString AccessibleName(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // A missing interface reads as an empty name, so it fails the comparison instead of crashing
    // the test.
    return iface ? iface->text(QAccessible::Name) : QString();
}

QVariant AccessibleValue(QWidget *widget)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
    // Without a value interface the result is an invalid QVariant, whose toInt() is 0; the fixed
    // numbers expected in the tests below are all different from 0.
    if (!iface || !iface->valueInterface())
        return {};
    return iface->valueInterface()->currentValue();
}

// Roles a user operates or reads; each of them needs a name of its own.
bool IsControlRole(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::SpinBox:
    case QAccessible::PushButton:
    case QAccessible::ButtonMenu:
    case QAccessible::CheckBox:
    case QAccessible::ComboBox:
    case QAccessible::Graphic:
    case QAccessible::Table:
    case QAccessible::PageTab:
    case QAccessible::MenuItem:
    case QAccessible::StatusBar:
    case QAccessible::MenuBar:
    case QAccessible::EditableText:
        return true;
    // Elements with other roles are still walked through; only their own name is not demanded.
    default:
        return false;
    }
}

// Walks the accessible tree below a window and lists every control whose
// name is empty, by role and object name.
void CollectNameless(QAccessibleInterface *iface, QStringList &nameless, int depth = 0)
{
    // The window itself has depth 0, so elements down to depth 12 are checked and deeper ones
    // skipped. The limit also ends the walk if a child leads back to its parent.
    if (!iface || depth > 12)
        return;
    if (IsControlRole(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty()) {
        // An interface need not have a QObject behind it; the entry then shows a question mark and
        // an empty object name.
        const QObject *object = iface->object();
        nameless.append(QStringLiteral("role %1 %2 (%3)")
                            .arg(int(iface->role()))
                            .arg(object ? object->metaObject()->className() : "?")
                            .arg(object ? object->objectName() : QString()));
    }
    for (int i = 0; i < iface->childCount(); ++i)
        CollectNameless(iface->child(i), nameless, depth + 1);
}

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT

private slots:
    // Generic Qt code, such as the item delegates, finds an editor's value through its USER
    // property, so both the property and its notify signal are pinned by name.
    void spinEditValueIsTheUserProperty()
    {
        const QMetaProperty user = SpinEdit::staticMetaObject.userProperty();
        QCOMPARE(user.name(), "value");
        QVERIFY(user.hasNotifySignal());
        QCOMPARE(user.notifySignal().name(), QByteArray("valueChanged"));
    }

    void spinEditSignalsEachChange_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("changes");
        // The test starts from 7 in a range of 0..255, so setting 7 again signals nothing, and 400
        // ends as 255 with one signal. An empty `typed` means that the value is set by call
        // instead of through the line edit.
        QTest::newRow("set in range") << QString() << 42 << 1;
        QTest::newRow("set to the same value") << QString() << 7 << 0;
        QTest::newRow("set above range is clamped") << QString() << 400 << 1;
        QTest::newRow("typed") << QStringLiteral("123") << 123 << 1;
    }
    void spinEditSignalsEachChange()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(int, changes);
        SpinEdit edit;
        edit.setMinValue(0);
        edit.setMaxValue(255);
        edit.setValue(7);
        // Attached only after the limits and the start value are set, so that signals from the
        // setup are not counted.
        QSignalSpy spy(&edit, &SpinEdit::valueChanged);
        if (typed.isEmpty())
            edit.setValue(value);
        else
            edit.findChild<QLineEdit *>()->setText(typed);
        const int expected = qMin(value, 255);
        QCOMPARE(spy.count(), changes);
        // Without a change the spy is empty and has no first entry to look at.
        if (changes)
            QCOMPARE(spy.first().first().toInt(), expected);
        QCOMPARE(AccessibleValue(&edit).toInt(), expected);
    }

    void readOutsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("X") << "SpinEdit1" << "X";
        QTest::newRow("Y") << "SpinEdit2" << "Y";
        QTest::newRow("red") << "SpinEdit3" << "rot";
        QTest::newRow("green") << "SpinEdit4" << "grün";
        QTest::newRow("blue") << "SpinEdit5" << "blau";
        QTest::newRow("zoom in") << "Zoomplus" << "Bild vergrößern";
        QTest::newRow("zoom out") << "Zoommin" << "Bild verkleinern";
        QTest::newRow("swatch") << "Image1" << "Farbe";
        QTest::newRow("selector") << "Bilder" << "Aktuelles Bild";
        QTest::newRow("table") << "Tempeditor" << "Temperatureditor";
    }
    void readOutsAreNamedByTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        TemperatureTableModel table;
        TForm2 form(table);
        // The data rows can carry only names, because the widgets exist only once this form does.
        // A name missing here gives a null widget, hence an empty accessible name and a failed
        // comparison.
        const QHash<QString, QWidget *> controls = {
            {"SpinEdit1", form.SpinEdit1}, {"SpinEdit2", form.SpinEdit2}, {"SpinEdit3", form.SpinEdit3},
            {"SpinEdit4", form.SpinEdit4}, {"SpinEdit5", form.SpinEdit5}, {"Zoomplus", form.Zoomplus},
            {"Zoommin", form.Zoommin},     {"Image1", form.Image1},       {"Bilder", form.Bilder},
            {"Tempeditor", form.Tempeditor},
        };
        QCOMPARE(AccessibleName(controls.value(control)), name);
    }

    void probeShowsInTheReadOutsAccessibleValues()
    {
        // Declared first and so destroyed last, after the scripted dialogs have put the earlier
        // runner back.
        AppFixture::Session session;
        ScriptedFileDialogs dialogs;
        TForm3 *window = ImageWindows::open(dialogs, AppFixture::sourcePath(QStringLiteral("examples/ramp.bmp")));
        QVERIFY(window);
        ImageWindows::press(window, Qt::LeftButton, QPoint(200, 5));
        ImageWindows::release(window, Qt::LeftButton, QPoint(200, 5));
        const QList<SpinEdit *> readOuts = {Form2->SpinEdit1, Form2->SpinEdit2, Form2->SpinEdit3,
                                            Form2->SpinEdit4, Form2->SpinEdit5};
        for (SpinEdit *readOut : readOuts)
            QCOMPARE(AccessibleValue(readOut).toInt(), readOut->value());
        // The two coordinates differ, so read-outs that were swapped would fail here.
        QCOMPARE(AccessibleValue(Form2->SpinEdit1).toInt(), 200);
        QCOMPARE(AccessibleValue(Form2->SpinEdit2).toInt(), 5);
        // Pixel x of the ramp has grey level x.
        QCOMPARE(AccessibleValue(Form2->SpinEdit3).toInt(), 200);
    }

    void pictureIsNamedByCaptionAndSize()
    {
        AppFixture::Session session;
        ScriptedFileDialogs dialogs;
        TForm3 *window = ImageWindows::open(dialogs, AppFixture::sourcePath(QStringLiteral("examples/motor.bmp")));
        QVERIFY(window);
        QCOMPARE(AccessibleName(window->Image1), QStringLiteral("motor (160x120)"));
    }

    void everyControlHasAName()
    {
        AppFixture::Session session;
        ScriptedFileDialogs dialogs;
        QVERIFY(ImageWindows::open(dialogs, AppFixture::sourcePath(QStringLiteral("examples/hand.bmp"))));
        QStringList nameless;
        // Both walks add to the same list, so one failure names the nameless controls of both
        // forms.
        CollectNameless(QAccessible::queryAccessibleInterface(Form1), nameless);
        CollectNameless(QAccessible::queryAccessibleInterface(Form2), nameless);
        QVERIFY2(nameless.isEmpty(), qPrintable(nameless.join(QStringLiteral("; "))));
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
