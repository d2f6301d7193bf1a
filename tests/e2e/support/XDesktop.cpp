/*
 * Controls and inspects the X desktop by starting a command-line tool for each request and reading
 * its output as text. Run does this for all requests but VisibleWindows, which handles its own
 * process because an exit code of 1 is a normal answer there. Window ids travel as numbers:
 * xprop's hexadecimal and xdotool's decimal output are parsed into quint64 and handed back in
 * decimal. The calls block without running the caller's event loop. Where the output holds no
 * answer, the readers return an empty list, an empty string or 0.
 */
#include "support/XDesktop.h"

#include <QDebug>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>

namespace XDesktop {

namespace {

constexpr int kToolTimeoutMs = 10000;

QString Number(int value)
{
    return QString::number(value);
}

} // namespace

bool HaveDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

QString Run(const QString &program, const QStringList &arguments, bool *ok)
{
    QProcess process;
    process.start(program, arguments);
    // Each wait has its own limit, so a tool that starts but hangs is killed after at most 20 s,
    // and collecting it may take 10 s more.
    bool finished = process.waitForStarted(kToolTimeoutMs) && process.waitForFinished(kToolTimeoutMs);
    // A tool that could not be started is in NotRunning already and needs no kill. One still
    // running must end before the QProcess goes out of scope.
    if (!finished && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(kToolTimeoutMs);
    }
    // The exit code means something only after a normal exit, so a crashed tool is ruled out
    // first.
    const bool success = finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!success) {
        qWarning().noquote() << "desktop tool failed:" << program << arguments.join(u' ') << "exit"
                             << process.exitCode() << process.errorString()
                             << QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    }
    if (ok)
        *ok = success;
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

static bool Xdotool(const QStringList &arguments)
{
    bool ok = false;
    Run(QStringLiteral("xdotool"), arguments, &ok);
    return ok;
}

bool MovePointer(QPoint global)
{
    // xdotool closes its connection with a round trip, so the X server has
    // moved the pointer when it returns. (Its --sync would wait forever for
    // a pointer that is there already.)
    return Xdotool({QStringLiteral("mousemove"), Number(global.x()), Number(global.y())});
}

bool PressButton(int button)
{
    return Xdotool({QStringLiteral("mousedown"), Number(button)});
}

bool ReleaseButton(int button)
{
    return Xdotool({QStringLiteral("mouseup"), Number(button)});
}

bool ClickAt(QPoint global, int button)
{
    return MovePointer(global) && Xdotool({QStringLiteral("click"), Number(button)});
}

bool Keys(const QStringList &keys)
{
    return Xdotool(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")} + keys);
}

bool Type(const QString &text)
{
    return Xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text});
}

// "_NET_CLIENT_LIST_STACKING(WINDOW): window id # 0x400006, 0x600005"
static QList<quint64> WindowIds(const QString &xpropLine)
{
    QList<quint64> ids;
    // The 0x prefix keeps other digits in the line from being taken for ids. The line above gives
    // 4194310 and 6291461, in xprop's order, which for this property is bottom to top.
    static const QRegularExpression hex(QStringLiteral("0x[0-9a-fA-F]+"));
    for (const QRegularExpressionMatch &match : hex.globalMatch(xpropLine))
        ids.append(match.captured().toULongLong(nullptr, 16));
    return ids;
}

QList<quint64> StackingOrder()
{
    return WindowIds(Run(QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST_STACKING")}));
}

QStringList WindowStates(quint64 window)
{
    const QString line = Run(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_STATE")});
    // For a property that is not set xprop prints a line without an equals sign, which becomes an
    // empty list.
    const int equals = line.indexOf(u'=');
    if (equals < 0)
        return {};
    QStringList states = line.mid(equals + 1).split(u',', Qt::SkipEmptyParts);
    for (QString &state : states)
        state = state.trimmed();
    return states;
}

QString WindowName(quint64 window)
{
    const QString line = Run(QStringLiteral("xprop"),
                             {QStringLiteral("-id"), QString::number(window), QStringLiteral("_NET_WM_NAME")});
    const int first = line.indexOf(u'"');
    // Searching from both ends keeps quotation marks inside the title, with the escaping xprop
    // gives them. The test below covers a line with no quotes, where both positions are -1.
    const int last = line.lastIndexOf(u'"');
    return first >= 0 && last > first ? line.mid(first + 1, last - first - 1) : QString();
}

QList<quint64> VisibleWindows(qint64 pid, const QString &title)
{
    // xdotool exits with 1 when nothing matches, which is no failure here.
    QProcess process;
    // --all demands that process and name both match; without it xdotool accepts either. The name
    // is a pattern, so the title is escaped and anchored at both ends to match only as a whole.
    process.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--all"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                   QString::number(pid), QStringLiteral("--name"),
                   u'^' + QRegularExpression::escape(title) + u'$'});
    if (!process.waitForFinished(kToolTimeoutMs)) {
        process.kill();
        process.waitForFinished(kToolTimeoutMs);
        return {};
    }
    QList<quint64> windows;
    for (const QString &line : QString::fromLocal8Bit(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        windows.append(line.trimmed().toULongLong());
    return windows;
}

quint64 ActiveWindow()
{
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getactivewindow")}).trimmed().toULongLong();
}

QString PropertyValue(quint64 window, const QString &atom)
{
    const QString line = Run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window), atom}).trimmed();
    // "_NET_FRAME_EXTENTS(CARDINAL) = 1, 1, 24, 1" yields "1, 1, 24, 1"; the 3 skips the separator
    // itself.
    const int equals = line.indexOf(QStringLiteral(" = "));
    return equals < 0 ? QString() : line.mid(equals + 3).trimmed();
}

QRect FrameGeometry(quint64 window)
{
    const QString info = Run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), QString::number(window)});
    auto field = [&info](const QString &name) {
        // MultilineOption lets ^ match at each line of xwininfo's report instead of only at its
        // start. The sign is allowed because a window may begin left of or above the screen; a
        // field that is not found counts as 0.
        const QRegularExpression pattern(QStringLiteral("^\\s*") + QRegularExpression::escape(name)
                                             + QStringLiteral(":\\s*(-?\\d+)"),
                                         QRegularExpression::MultilineOption);
        return pattern.match(info).captured(1).toInt();
    };
    QRect client(field(QStringLiteral("Absolute upper-left X")), field(QStringLiteral("Absolute upper-left Y")),
                 field(QStringLiteral("Width")), field(QStringLiteral("Height")));
    // The extents come in the order left, right, top, bottom, so index 2 is the top. A client of
    // 400 x 300 at (101, 124) with "1, 1, 24, 1" gives a frame of 402 x 325 at (100, 100).
    const QStringList extents = PropertyValue(window, QStringLiteral("_NET_FRAME_EXTENTS")).split(QStringLiteral(", "));
    // A missing property splits into a single empty entry, so a window without extents is reported
    // as its client area alone.
    if (extents.size() != 4)
        return client;
    return client.adjusted(-extents[0].toInt(), -extents[2].toInt(), extents[1].toInt(), extents[3].toInt());
}

quint64 FocusWindow()
{
    // ActiveWindow asks for the window the window manager calls active; this asks for the X
    // server's input focus. With -f xdotool reports that very window, even if it is not a
    // top-level one.
    return Run(QStringLiteral("xdotool"), {QStringLiteral("getwindowfocus"), QStringLiteral("-f")}).trimmed().toULongLong();
}

QString OutputDir()
{
    return QStringLiteral(QUENDRAL_E2E_OUTPUT_DIR);
}

QString SaveScreenshot(const QString &name, const QRect &part)
{
    QDir().mkpath(OutputDir());
    const QString path = QDir(OutputDir()).filePath(name + QStringLiteral(".png"));
    QStringList arguments{QStringLiteral("-window"), QStringLiteral("root")};
    // The default QRect() is invalid and leaves the whole root window. A part of 200 x 100 at (10,
    // 20) becomes "200x100+10+20", and +repage drops the offset that the crop would otherwise
    // leave in the picture.
    if (part.isValid()) {
        arguments << QStringLiteral("-crop")
                  << QStringLiteral("%1x%2+%3+%4").arg(part.width()).arg(part.height()).arg(part.x()).arg(part.y())
                  << QStringLiteral("+repage");
    }
    arguments << path;
    bool ok = false;
    Run(QStringLiteral("import"), arguments, &ok);
    return ok ? path : QString();
}

} // namespace XDesktop
