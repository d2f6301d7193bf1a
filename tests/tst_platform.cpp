/*
 * Checks the small conventions the program lays over Qt: how failures become message boxes, how
 * message boxes are captioned and answered, how hints are split, how halves are rounded and how
 * the spin edit treats its text. Most tests are tables, with the rows giving input and expected
 * result. Boxes are met in two ways: a scripted object records the call and no real box opens, or
 * a real box opens and a callback set up beforehand presses a key or closes it. Either object has
 * to exist before the call that shows the box, because a real box holds up the test until it is
 * closed.
 */
#include "platform/Beep.h"
#include "model/Failure.h"
#include "platform/FailureGuard.h"
#include "platform/Hint.h"
#include "platform/MessageBoxes.h"
#include "platform/Rounding.h"
#include "platform/SpinEdit.h"
#include "support/ModalAnswer.h"
#include "support/Scripted.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>
#include <stdexcept>

// Qt Test runs a slot once for each row filled in by the slot of the same name ending in _data, so
// column names and types there must match the QFETCH lines here. The widgets and scripts are
// locals of one run, so no row inherits the state of another.
class TestPlatform : public QObject
{
    Q_OBJECT

private slots:
    // The failure box is captioned with the application title, which the
    // start-up sets.
    void initTestCase() { QCoreApplication::setApplicationName(QStringLiteral("Quendral")); }

    // The expected texts fit a rule by character code: a last character above '.' gets a full
    // stop, one up to '.' does not. So ':' and '?', both above it, get one even though they are
    // punctuation, while '!', ')' and '-' lie below and stay as they are. An empty message stays
    // empty.
    void fullStopRule_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        QTest::newRow("letter") << "Dateizugriff verweigert" << "Dateizugriff verweigert.";
        QTest::newRow("digit") << "I/O-Fehler 28" << "I/O-Fehler 28.";
        QTest::newRow("colon") << "Fehler:" << "Fehler:.";
        QTest::newRow("question mark") << "Wirklich?" << "Wirklich?.";
        QTest::newRow("umlaut") << "Datei zu groß" << "Datei zu groß.";
        QTest::newRow("full stop") << "Ende." << "Ende.";
        QTest::newRow("exclamation") << "Achtung!" << "Achtung!";
        QTest::newRow("parenthesis") << "Unbekannte Bilddateierweiterung (.jpg)"
                                     << "Unbekannte Bilddateierweiterung (.jpg)";
        QTest::newRow("minus") << "a-" << "a-";
        QTest::newRow("empty") << "" << "";
    }
    void fullStopRule()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        QCOMPARE(FailureGuard::WithFullStop(message), shown);
    }

    // The texts carry the full stop that the thrown messages lack: "kaputt" is shown as "kaputt.".
    // Running out of memory has a text of its own instead of what() from the exception, although
    // std::bad_alloc is a standard exception too.
    void guardShowsFailureAndSkipsTheRest_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("failure") << 0 << "Bitmap ist ungültig.";
        QTest::newRow("standard exception") << 1 << "kaputt.";
        QTest::newRow("out of memory") << 2 << "Zu wenig Arbeitsspeicher.";
        QTest::newRow("anything else") << 3 << "Unbekannter Fehler.";
    }
    void guardShowsFailureAndSkipsTheRest()
    {
        QFETCH(int, kind);
        QFETCH(QString, text);
        ScriptedMessages messages;
        bool restRan = false;
        // Every kind throws, so the line after the switch must not run. The int in the default
        // case derives from no exception class, which only a catch-all can take.
        const bool ok = RunGuarded([&] {
            switch (kind) {
            case 0: throw Failure(QStringLiteral("Bitmap ist ungültig"));
            case 1: throw std::runtime_error("kaputt");
            case 2: throw std::bad_alloc();
            default: throw 42;
            }
            restRan = true;
        });
        QVERIFY(!ok);
        QVERIFY(!restRan);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].caption, QStringLiteral("Quendral"));
        QCOMPARE(messages.shown[0].text, text);
        QCOMPARE(messages.shown[0].buttons, QList<MsgAnswer>{MsgAnswer::Ok});
        QCOMPARE(messages.shown[0].kind, MsgKind::Failure);
    }

    // A widget holding the mouse would keep clicks from the failure box, so the grab has to be
    // gone once a failure has been handled.
    void guardReleasesMouseGrab()
    {
        // Not read afterwards, but needed: it takes the box, so that RunGuarded returns without
        // anyone pressing a button.
        ScriptedMessages messages;
        QWidget widget;
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        widget.grabMouse();
        QCOMPARE(QWidget::mouseGrabber(), &widget);
        RunGuarded([] { throw Failure(QStringLiteral("x")); });
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // A script ending inside another one hands the boxes back to the outer
    // script, not to real boxes nobody answers. What reaches each script is
    // what the program made of the call: the box as its conventions make
    // it, the dialog offering the name it took from the last confirmation.
    void scriptsRestoreTheOneTheyReplaced()
    {
        ScriptedMessages outer;
        {
            ScriptedMessages inner;
            MessageDlg(QStringLiteral("innen"), MsgKind::Confirmation, MsgButtons::YesNo);
            QCOMPARE(inner.texts(), QStringList{QStringLiteral("innen")});
            QCOMPARE(inner.shown[0].caption, QStringLiteral("Bestätigen"));
            QCOMPARE(inner.shown[0].buttons, (QList<MsgAnswer>{MsgAnswer::Yes, MsgAnswer::No}));
        }
        // Set up only now, when the inner script has gone: if the outer one were not back in
        // place, a real box would open and fail the test here instead of waiting for an answer.
        const ModalAnswer realBox([](QWidget *) { QFAIL("a real box was shown"); });
        MessageDlg(QStringLiteral("außen"), MsgKind::Warning, MsgButtons::Ok);
        // Just the second text: the box shown while the inner script was alive did not reach this
        // one.
        QCOMPARE(outer.texts(), QStringList{QStringLiteral("außen")});
        QCOMPARE(outer.shown[0].caption, QStringLiteral("Warnung"));

        ScriptedFileDialogs outerDialogs;
        outerDialogs.answers.enqueue(QStringLiteral("/daten/bild.bmp"));
        { ScriptedFileDialogs innerDialogs; }
        // One dialog object is run twice. The first request offers "alt.tm", the accepted answer
        // replaces FileName, and the second request offers that answer. Cancelling then leaves
        // FileName as it was.
        FileDialog dialog(FileDialog::Kind::Save);
        dialog.FileName = QStringLiteral("alt.tm");
        QVERIFY(dialog.Execute(nullptr));
        // The script has no answer left: the second dialog is cancelled.
        QVERIFY(!dialog.Execute(nullptr));
        QCOMPARE(outerDialogs.requests.size(), 2);
        QCOMPARE(outerDialogs.requests[0].fileName, QStringLiteral("alt.tm"));
        QCOMPARE(outerDialogs.requests[1].fileName, QStringLiteral("/daten/bild.bmp"));
        QCOMPARE(dialog.FileName, QStringLiteral("/daten/bild.bmp"));
    }

    // The other side of the guard: the work runs exactly once, the result is true and no box
    // appears.
    void guardedSuccessShowsNothing()
    {
        ScriptedMessages messages;
        int runs = 0;
        QVERIFY(RunGuarded([&] { ++runs; }));
        QCOMPARE(runs, 1);
        QVERIFY(messages.shown.isEmpty());
    }

    void messageConventions_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("buttons");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("icon");
        QTest::newRow("warning") << int(MsgKind::Warning) << int(MsgButtons::Ok) << "Warnung"
                                 << int(QMessageBox::Warning);
        QTest::newRow("error") << int(MsgKind::Error) << int(MsgButtons::Ok) << "Fehler" << int(QMessageBox::Critical);
        QTest::newRow("information") << int(MsgKind::Information) << int(MsgButtons::Ok) << "Information"
                                     << int(QMessageBox::Information);
        QTest::newRow("confirmation") << int(MsgKind::Confirmation) << int(MsgButtons::YesNo) << "Bestätigen"
                                      << int(QMessageBox::Question);
    }
    void messageConventions()
    {
        QFETCH(int, kind);
        QFETCH(int, buttons);
        QFETCH(QString, caption);
        QFETCH(int, icon);
        QString seenCaption;
        QStringList seenButtons;
        QString seenDefault;
        // No icon of QMessageBox has this value, so a callback that never ran cannot pass for a
        // match.
        int seenIcon = -1;
        // Runs while MessageDlg is still waiting, hence the results are carried out through
        // captured variables. A failing QVERIFY in here leaves only the callback, not the test
        // function.
        const ModalAnswer escape([&](QWidget *modal) {
            auto *box = qobject_cast<QMessageBox *>(modal);
            QVERIFY(box);
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            QList<QPushButton *> pushButtons = box->findChildren<QPushButton *>();
            // findChildren gives no promise about screen order. Sorting by global x makes the list
            // read from left to right, as the user sees the buttons.
            std::sort(pushButtons.begin(), pushButtons.end(),
                      [](QPushButton *a, QPushButton *b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
            for (QPushButton *button : pushButtons)
                seenButtons.append(button->text());
            if (box->defaultButton())
                seenDefault = box->defaultButton()->text();
            // Esc closes both sorts of box, but with different answers: No where there are Ja and
            // Nein, Ok where OK is the only button.
            QTest::keyClick(box, Qt::Key_Escape);
        });
        const MsgAnswer answer = MessageDlg(QStringLiteral("Text"), MsgKind(kind), MsgButtons(buttons));
        QVERIFY(escape.answered());
        QVERIFY(!escape.leftOpen());
        QCOMPARE(seenCaption, caption);
        QCOMPARE(seenIcon, icon);
        if (MsgButtons(buttons) == MsgButtons::YesNo) {
            QCOMPARE(seenButtons, (QStringList{QStringLiteral("&Ja"), QStringLiteral("&Nein")}));
            QCOMPARE(seenDefault, QStringLiteral("&Ja"));
            QCOMPARE(answer, MsgAnswer::No);
        } else {
            QCOMPARE(seenButtons, QStringList{QStringLiteral("OK")});
            QCOMPARE(seenDefault, QStringLiteral("OK"));
            QCOMPARE(answer, MsgAnswer::Ok);
        }
    }

    // Closing the box is not the same as Esc: it answers Cancel, although the box offers only Ja
    // and Nein. A caller comparing with No alone would miss that case.
    void messageAnswers_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("answer");
        QTest::newRow("Enter takes the default") << 0 << int(MsgAnswer::Yes);
        QTest::newRow("Esc takes Nein") << 1 << int(MsgAnswer::No);
        QTest::newRow("closing answers cancel") << 2 << int(MsgAnswer::Cancel);
    }
    void messageAnswers()
    {
        QFETCH(int, action);
        QFETCH(int, answer);
        const ModalAnswer press([&](QWidget *box) {
            QVERIFY(qobject_cast<QMessageBox *>(box));
            if (action == 0)
                QTest::keyClick(box, Qt::Key_Return);
            else if (action == 1)
                QTest::keyClick(box, Qt::Key_Escape);
            else
                box->close();
        });
        const MsgAnswer given =
            MessageDlg(QStringLiteral("Wollen Sie wirklich beenden?"), MsgKind::Confirmation, MsgButtons::YesNo);
        QVERIFY(press.answered());
        QVERIFY(!press.leftOpen());
        QCOMPARE(int(given), answer);
    }

    // The first bar alone divides the hint, so "a|b|c" gives "a" and "b|c". Without a bar the
    // whole text serves as both parts.
    void hintParts_data()
    {
        QTest::addColumn<QString>("hint");
        QTest::addColumn<QString>("shortPart");
        QTest::addColumn<QString>("longPart");
        QTest::newRow("two parts") << "X-Wert|X-Wert des aktuellen Pixels" << "X-Wert" << "X-Wert des aktuellen Pixels";
        QTest::newRow("no bar") << "Vorschau" << "Vorschau" << "Vorschau";
        QTest::newRow("two bars") << "a|b|c" << "a" << "b|c";
        QTest::newRow("empty") << "" << "" << "";
    }
    void hintParts()
    {
        QFETCH(QString, hint);
        QFETCH(QString, shortPart);
        QFETCH(QString, longPart);
        QCOMPARE(GetShortHint(hint), shortPart);
        QCOMPARE(GetLongHint(hint), longPart);
    }

    // Ties go to the even neighbour, on both sides of zero: 12.5 gives 12 but 51.5 gives 52, and
    // -2.5 gives -2 but -3.5 gives -4. These halves are exact in binary, so they are true ties.
    // 1e12 does not fit an int and ends at the largest one.
    void roundHalfEven_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<int>("rounded");
        QTest::newRow("12.5") << 12.5 << 12;
        QTest::newRow("50.5") << 50.5 << 50;
        QTest::newRow("51.5") << 51.5 << 52;
        QTest::newRow("-2.5") << -2.5 << -2;
        QTest::newRow("-3.5") << -3.5 << -4;
        QTest::newRow("0.49") << 0.49 << 0;
        QTest::newRow("too large") << 1e12 << std::numeric_limits<int>::max();
    }
    void roundHalfEven()
    {
        QFETCH(double, value);
        QFETCH(int, rounded);
        QCOMPARE(RoundHalfEven(value), rounded);
    }

    // While typing, a value out of range may stand in the field; it is corrected when the focus
    // moves on. Here "300" stays until the other field takes the focus, then becomes "255".
    void spinEditClampsWhenFocusLeaves()
    {
        QWidget window;
        auto *red = new SpinEdit(&window);
        red->setMinValue(0);
        red->setMaxValue(255);
        auto *other = new QLineEdit(&window);
        other->move(0, 40);
        window.show();
        // Focus changes reach widgets only in an active window, so the test waits for activation,
        // not just for the window to be visible.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        red->setFocus();
        red->findChild<QLineEdit *>()->clear();
        QTest::keyClicks(red, QStringLiteral("300"));
        QCOMPARE(red->text(), QStringLiteral("300"));
        other->setFocus();
        QCOMPARE(red->text(), QStringLiteral("255"));
        QCOMPARE(red->value(), 255);
    }

    // Enter is refused like a letter. A lone sign is accepted although it is not yet a number,
    // since otherwise "-5" could not be typed.
    void spinEditRefusesWithBeep_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("letter") << int(Qt::Key_A) << "" << true;
        QTest::newRow("blank") << int(Qt::Key_Space) << "" << true;
        QTest::newRow("Enter") << int(Qt::Key_Return) << "" << true;
        QTest::newRow("digit") << int(Qt::Key_7) << "7" << false;
        QTest::newRow("minus") << int(Qt::Key_Minus) << "-" << false;
        QTest::newRow("plus") << int(Qt::Key_Plus) << "+" << false;
    }
    void spinEditRefusesWithBeep()
    {
        QFETCH(int, key);
        QFETCH(QString, shown);
        QFETCH(bool, refused);
        SpinEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        edit.findChild<QLineEdit *>()->clear();
        // The counter runs on through the whole program, so only its difference across the key
        // press counts.
        const int beeps = BeepCount();
        QTest::keyClick(&edit, Qt::Key(key), Qt::NoModifier);
        QCOMPARE(BeepCount() - beeps, refused ? 1 : 0);
        QCOMPARE(edit.text(), shown);
    }

    // Limits of 0 and 0 mean no limit, so three steps down from 0 reach -3. With 0 to 255, 254 + 5
    // stops at 255 and 1 - 5 at 0. Text that is no integer, such as "1,5" or nothing, reads as the
    // lower limit: 10 in the row from 10 to 20.
    void spinEditValues_data()
    {
        QTest::addColumn<int>("minValue");
        QTest::addColumn<int>("maxValue");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("value");
        QTest::newRow("no limit steps below 0") << 0 << 0 << "0" << -3 << -3;
        QTest::newRow("limit stops stepping") << 0 << 255 << "254" << 5 << 255;
        QTest::newRow("limit stops below") << 0 << 255 << "1" << -5 << 0;
        QTest::newRow("no integer reads MinValue") << 10 << 20 << "1,5" << 0 << 10;
        QTest::newRow("empty reads MinValue") << 0 << 255 << "" << 0 << 0;
        QTest::newRow("typed above range reads clamped") << 0 << 255 << "300" << 0 << 255;
    }
    void spinEditValues()
    {
        QFETCH(int, minValue);
        QFETCH(int, maxValue);
        QFETCH(QString, text);
        QFETCH(int, steps);
        QFETCH(int, value);
        SpinEdit edit;
        edit.setMinValue(minValue);
        edit.setMaxValue(maxValue);
        // Set directly in the inner editor, which lets a row hold text such as "1,5" without going
        // through key presses. The limits are already in force by then.
        edit.findChild<QLineEdit *>()->setText(text);
        // Rows with 0 steps leave stepBy out, so value() has to interpret the text exactly as it
        // was entered.
        if (steps)
            edit.stepBy(steps);
        QCOMPARE(edit.value(), value);
    }

    // Setting a value from code clamps at once, without waiting for the focus to leave: -7 shows
    // "0" and 4000 shows "255". A spin edit whose limits were never set takes -123456 unchanged.
    void spinEditSetValueClamps()
    {
        SpinEdit edit;
        edit.setMinValue(0);
        edit.setMaxValue(255);
        edit.setValue(-7);
        QCOMPARE(edit.text(), QStringLiteral("0"));
        edit.setValue(4000);
        QCOMPARE(edit.text(), QStringLiteral("255"));
        SpinEdit unlimited;
        unlimited.setValue(-123456);
        QCOMPARE(unlimited.text(), QStringLiteral("-123456"));
    }
};

// Supplies main() with the application object that the widgets above need. As the class with
// Q_OBJECT is declared in a source file, its moc output has to be included after it.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
