// quendral-tool under faults, run as a user runs it: killed at every step of
// an import, a full disk, a file-size limit, runs on the same outputs at the
// same time, names that cannot be written. Each case checks the German line,
// the exit code and what is left on disk.
#include "support/MaskFiles.h"
#include "support/TestFolder.h"
#include "support/ToolRun.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>
#include <sys/stat.h>

namespace {

const QStringList kInputs{QStringLiteral("a.csv"), QStringLiteral("b.csv"), QStringLiteral("c.csv"),
                          QStringLiteral("d.csv")};
const QStringList kPictures{QStringLiteral("aus/a.bmp"), QStringLiteral("aus/b.bmp"), QStringLiteral("aus/c.bmp"),
                            QStringLiteral("aus/d.bmp")};
const QString kTable = QStringLiteral("aus.tm");

void WriteInputs(const TestFolder &folder)
{
    for (int i = 0; i < kInputs.size(); ++i)
        WriteBytes(folder.path(kInputs[i]), QByteArray::number(10 + i) + ",12.5\n" + QByteArray::number(14 + 2 * i) + ",\n");
}

// The import of the four inputs: the old set on the scale 0 to 20 °C, the
// new one on the inputs' own.
QStringList ImportArguments(bool old)
{
    QStringList arguments = QStringList{QStringLiteral("import")} + kInputs
                            + QStringList{QStringLiteral("-o"), QStringLiteral("aus/"), QStringLiteral("--mask"), kTable,
                                          QStringLiteral("-j"), QStringLiteral("4")};
    if (old)
        arguments << QStringLiteral("--min") << QStringLiteral("0") << QStringLiteral("--max") << QStringLiteral("20");
    else
        arguments << QStringLiteral("--force");
    return arguments;
}

// The same with --mask-each: each picture its own table beside it.
QStringList OwnTablesArguments(bool old)
{
    QStringList arguments = ImportArguments(old);
    arguments.replace(arguments.indexOf(QStringLiteral("--mask")), QStringLiteral("--mask-each"));
    arguments.removeOne(kTable);
    return arguments;
}

const QStringList kOwnTables{QStringLiteral("aus/a.tm"), QStringLiteral("aus/b.tm"), QStringLiteral("aus/c.tm"),
                             QStringLiteral("aus/d.tm")};

using FileSet = QMap<QString, QByteArray>;

// The pictures and the table (or their own tables) as they are on disk; a
// missing one is absent.
FileSet SetOnDisk(const TestFolder &folder, const QStringList &tables = {kTable})
{
    FileSet set;
    for (const QString &name : kPictures + tables)
        if (QFileInfo(folder.path(name)).isFile())
            set[name] = ReadBytes(folder.path(name));
    return set;
}

// What is in the two folders the tool writes into, hidden files too.
QStringList Leftovers(const TestFolder &folder)
{
    QStringList names;
    for (const QString &name : folder.files())
        if (!kInputs.contains(name))
            names << name;
    for (const QString &name : QDir(folder.path(QStringLiteral("aus"))).entryList(QDir::Files | QDir::Hidden | QDir::System))
        names << QStringLiteral("aus/") + name;
    return names;
}

const QStringList kWholeSet{QStringLiteral("aus.tm"), QStringLiteral("aus/a.bmp"), QStringLiteral("aus/b.bmp"),
                            QStringLiteral("aus/c.bmp"), QStringLiteral("aus/d.bmp")};

// Runs `arguments` in `folder` so that the Nth call of any of `calls` kills
// it. Returns whether it ran to its end instead.
bool RunKilledAt(const QString &strace, const QString &calls, int n, const QStringList &arguments, const QString &folder,
                 int &exitCode)
{
    QProcess process;
    process.setWorkingDirectory(folder);
    process.setStandardOutputFile(QProcess::nullDevice());
    // The leak checker of a sanitizer build traces the program itself at
    // its end, which a traced program cannot be.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("ASAN_OPTIONS"),
                       environment.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    process.setProcessEnvironment(environment);
    process.start(strace, QStringList{QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-o"),
                                      QStringLiteral("/dev/null"), QStringLiteral("-e"),
                                      QStringLiteral("inject=%1:signal=KILL:when=%2").arg(calls).arg(n),
                                      ToolProgram()}
                               + arguments);
    if (!process.waitForFinished(60000))
        return false;
    exitCode = process.exitCode();
    return process.exitStatus() == QProcess::NormalExit;
}

// Each input that failed has its line, naming the picture it was written
// to, all for the same reason.
void VerifyEveryLine(const QString &err, const QString &ending)
{
    QVERIFY2(err.endsWith(u'\n'), qPrintable(err));
    const QStringList lines = err.chopped(1).split(u'\n');
    for (const QString &line : lines)
        QVERIFY2(line.startsWith(QStringLiteral("quendral-tool: aus/")) && line.endsWith(ending), qPrintable(err));
}

} // namespace

class TestFaults : public QObject
{
    Q_OBJECT

    FileSet m_old;
    FileSet m_new;

private slots:
    void initTestCase()
    {
        QVERIFY(QFile::exists(ToolProgram()));
        for (const bool old : {true, false}) {
            TestFolder folder;
            WriteInputs(folder);
            const ToolRun run = RunTool(ImportArguments(old), folder.folder());
            QCOMPARE(run.err, QString());
            QCOMPARE(run.exitCode, 0);
            (old ? m_old : m_new) = SetOnDisk(folder);
        }
        QCOMPARE(m_old.keys(), kWholeSet);
        QCOMPARE(m_new.keys(), kWholeSet);
        for (const QString &name : kWholeSet)
            QVERIFY2(m_old[name] != m_new[name], qPrintable(name));
    }

    // An import that replaces an old set is killed at its first, second, …
    // rename (or write) until it runs through. Right after a kill the set
    // on disk is either whole or has its run's record beside the table;
    // the next run that reads the table finishes it, and then the set is
    // all old or all new, and nothing staged is left.
    void killedAtEveryStep_data()
    {
        QTest::addColumn<QString>("calls");
        QTest::newRow("every rename") << "rename,renameat,renameat2,link,linkat,unlink,unlinkat";
        QTest::newRow("every write") << "write,pwrite64,writev,pwritev,fdatasync,fsync";
    }
    void killedAtEveryStep()
    {
        QFETCH(QString, calls);
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace fehlt: scripts/install-deps test");
        int kills = 0;
        bool sawOld = false;
        bool sawNew = false;
        for (int n = 1;; ++n) {
            QVERIFY2(n < 200, "the import never ran through");
            TestFolder folder;
            WriteInputs(folder);
            QCOMPARE(RunTool(ImportArguments(true), folder.folder()).exitCode, 0);
            int exitCode = -1;
            if (RunKilledAt(strace, calls, n, ImportArguments(false), folder.folder(), exitCode)) {
                QCOMPARE(exitCode, 0);
                QCOMPARE(SetOnDisk(folder), m_new);
                QCOMPARE(Leftovers(folder), kWholeSet);
                break;
            }
            ++kills;
            const FileSet killed = SetOnDisk(folder);
            const bool recorded = !folder.files().filter(QStringLiteral(".satz~")).isEmpty();
            QVERIFY2(killed == m_old || killed == m_new || recorded, qPrintable(QStringLiteral("kill %1").arg(n)));

            const ToolRun reader = RunTool({QStringLiteral("stats"), QStringLiteral("aus/a.bmp"), QStringLiteral("--mask"), kTable},
                                           folder.folder());
            QCOMPARE(reader.err, QString());
            QCOMPARE(reader.exitCode, 0);
            const FileSet after = SetOnDisk(folder);
            QVERIFY2(after == m_old || after == m_new, qPrintable(QStringLiteral("kill %1: a mixed set").arg(n)));
            sawOld = sawOld || after == m_old;
            sawNew = sawNew || after == m_new;
            QCOMPARE(Leftovers(folder), kWholeSet);
        }
        // Kills while staging keep the old set; a kill once the record is
        // marked, at any rename, gives the new one.
        QVERIFY(kills >= 2);
        QVERIFY(calls.startsWith(QStringLiteral("rename")) ? sawNew : sawOld);
    }

    // The same for an import with --mask-each: a reader of any picture's
    // own table, not only the first's, finishes the killed run.
    void killedWithOwnTables()
    {
        const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
        QVERIFY2(!strace.isEmpty(), "strace fehlt: scripts/install-deps test");
        FileSet sets[2];
        for (const bool old : {true, false}) {
            TestFolder folder;
            WriteInputs(folder);
            QCOMPARE(RunTool(OwnTablesArguments(old), folder.folder()).err, QString());
            sets[old] = SetOnDisk(folder, kOwnTables);
        }
        const QStringList whole = QStringList(kPictures + kOwnTables);
        QCOMPARE(QStringList(sets[true].keys()), QStringList(sets[false].keys()));
        QCOMPARE(sets[true].size(), whole.size());
        int kills = 0;
        bool sawNew = false;
        for (int n = 1;; ++n) {
            QVERIFY2(n < 200, "the import never ran through");
            TestFolder folder;
            WriteInputs(folder);
            QCOMPARE(RunTool(OwnTablesArguments(true), folder.folder()).exitCode, 0);
            int exitCode = -1;
            if (RunKilledAt(strace, QStringLiteral("rename,renameat,renameat2,link,linkat,unlink,unlinkat"), n,
                            OwnTablesArguments(false), folder.folder(), exitCode)) {
                QCOMPARE(exitCode, 0);
                QCOMPARE(SetOnDisk(folder, kOwnTables), sets[false]);
                break;
            }
            ++kills;
            const ToolRun reader = RunTool({QStringLiteral("stats"), QStringLiteral("aus/c.bmp")}, folder.folder());
            QCOMPARE(reader.err, QString());
            QCOMPARE(reader.exitCode, 0);
            const FileSet after = SetOnDisk(folder, kOwnTables);
            QVERIFY2(after == sets[true] || after == sets[false], qPrintable(QStringLiteral("kill %1: a mixed set").arg(n)));
            sawNew = sawNew || after == sets[false];
            QStringList left = Leftovers(folder);
            left.sort();
            QStringList expected = whole;
            expected.sort();
            QCOMPARE(left, expected);
        }
        QVERIFY(kills >= 2);
        QVERIFY(sawNew);
    }

    // Runs on the same outputs at the same time, without --force: one
    // writes its set, every other fails on an output that exists, and the
    // set on disk is the one run's, whole.
    void concurrentRunsReplaceNothing()
    {
        for (int attempt = 0; attempt < 10; ++attempt) {
            TestFolder folder;
            WriteInputs(folder);
            std::vector<std::unique_ptr<QProcess>> runs;
            for (int i = 0; i < 4; ++i) {
                auto process = std::make_unique<QProcess>();
                process->setWorkingDirectory(folder.folder());
                QStringList arguments = ImportArguments(true);
                arguments.replace(arguments.indexOf(QStringLiteral("20")), QString::number(20 + i));
                process->start(ToolProgram(), arguments);
                runs.push_back(std::move(process));
            }
            int succeeded = -1;
            for (int i = 0; i < 4; ++i) {
                QVERIFY(runs[size_t(i)]->waitForFinished(60000));
                const QString err = QString::fromUtf8(runs[size_t(i)]->readAllStandardError());
                if (runs[size_t(i)]->exitCode() == 0) {
                    QCOMPARE(err, QString());
                    QVERIFY2(succeeded < 0, "two runs wrote the same outputs");
                    succeeded = i;
                } else {
                    QCOMPARE(runs[size_t(i)]->exitCode(), 1);
                    // The table, or each picture that another run put in place.
                    if (!err.startsWith(QStringLiteral("quendral-tool: aus.tm: ")))
                        VerifyEveryLine(err, QStringLiteral(": Datei existiert bereits (--force überschreibt sie)"));
                    else
                        QCOMPARE(err, QStringLiteral("quendral-tool: aus.tm: Datei existiert bereits (--force überschreibt sie)\n"));
                }
            }
            QVERIFY2(succeeded >= 0, "no run wrote its set");
            QCOMPARE(Leftovers(folder), kWholeSet);
            // The winner's set: its table ends at its own top.
            TestFolder alone;
            WriteInputs(alone);
            QStringList arguments = ImportArguments(true);
            arguments.replace(arguments.indexOf(QStringLiteral("20")), QString::number(20 + succeeded));
            QCOMPARE(RunTool(arguments, alone.folder()).exitCode, 0);
            QCOMPARE(SetOnDisk(folder), SetOnDisk(alone));
        }
    }

    // The same for a single output: two exports, or two tables, to one name.
    void concurrentSingleOutputs_data()
    {
        QTest::addColumn<QStringList>("first");
        QTest::addColumn<QStringList>("second");
        QTest::addColumn<QString>("output");
        QTest::newRow("export") << QStringList{"export", "aus/a.bmp", "--mask", "aus.tm", "-o", "t.csv"}
                                << QStringList{"export", "aus/b.bmp", "--mask", "aus.tm", "-o", "t.csv"} << "t.csv";
        QTest::newRow("mask fill") << QStringList{"mask", "fill", "0=0", "254=25", "-o", "t.tm"}
                                   << QStringList{"mask", "fill", "0=5", "254=30", "-o", "t.tm"} << "t.tm";
    }
    void concurrentSingleOutputs()
    {
        QFETCH(QStringList, first);
        QFETCH(QStringList, second);
        QFETCH(QString, output);
        TestFolder folder;
        WriteInputs(folder);
        QCOMPARE(RunTool(ImportArguments(true), folder.folder()).exitCode, 0);
        for (int attempt = 0; attempt < 10; ++attempt) {
            QFile::remove(folder.path(output));
            QProcess one, two;
            one.setWorkingDirectory(folder.folder());
            two.setWorkingDirectory(folder.folder());
            one.start(ToolProgram(), first);
            two.start(ToolProgram(), second);
            QVERIFY(one.waitForFinished(60000) && two.waitForFinished(60000));
            QCOMPARE(one.exitCode() + two.exitCode(), 1);
            QProcess &loser = one.exitCode() == 1 ? one : two;
            QCOMPARE(QString::fromUtf8(loser.readAllStandardError()),
                     QStringLiteral("quendral-tool: %1: Datei existiert bereits (--force überschreibt sie)\n").arg(output));
            // The file is the winner's, whole.
            TestFolder alone;
            WriteInputs(alone);
            QCOMPARE(RunTool(ImportArguments(true), alone.folder()).exitCode, 0);
            QCOMPARE(RunTool(one.exitCode() == 0 ? first : second, alone.folder()).exitCode, 0);
            QCOMPARE(ReadBytes(folder.path(output)), ReadBytes(alone.path(output)));
            QCOMPARE(folder.files().filter(QStringLiteral("~")), QStringList());
        }
    }

    // A file-size limit: the signal keeps its default, the tool ignores it
    // and reports the limit; the old set stays and nothing staged is left.
    void fileSizeLimit()
    {
        TestFolder folder;
        WriteInputs(folder);
        QCOMPARE(RunTool(ImportArguments(true), folder.folder()).exitCode, 0);
        const ToolRun run = RunTool(ImportArguments(false), folder.folder(), LimitFileSize(600));
        QCOMPARE(run.exitCode, 1);
        VerifyEveryLine(run.err, QStringLiteral(".bmp: Datei zu groß (Grenze der Dateigröße erreicht)"));
        QCOMPARE(run.out, QString());
        QCOMPARE(SetOnDisk(folder), m_old);
        QCOMPARE(Leftovers(folder), kWholeSet);
    }

    // A full disk: a small file system of its own (a tmpfs in a user and
    // mount namespace) that holds the old set and room for two files more.
    void fullDisk()
    {
        const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
        QVERIFY2(!unshare.isEmpty(), "unshare fehlt: scripts/install-deps test");
        TestFolder folder;
        WriteInputs(folder);
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("klein"))));
        QVERIFY(QDir().mkpath(folder.path(QStringLiteral("danach"))));
        QTemporaryDir old;
        QVERIFY(old.isValid());
        for (const QString &name : kWholeSet) {
            QDir().mkpath(QFileInfo(old.filePath(name)).path());
            WriteBytes(old.filePath(name), m_old[name]);
        }
        // The inputs lie outside the small file system, the outputs in it.
        QStringList arguments{QStringLiteral("import")};
        for (const QString &input : kInputs)
            arguments << folder.path(input);
        arguments << QStringLiteral("-o") << QStringLiteral("aus/") << QStringLiteral("--mask") << kTable
                  << QStringLiteral("--force");
        QProcess process;
        process.setWorkingDirectory(folder.folder());
        process.start(unshare, QStringList{QStringLiteral("--user"), QStringLiteral("--map-root-user"),
                                           QStringLiteral("--mount"), QStringLiteral("sh"), QStringLiteral("-c"),
                                           QStringLiteral("mount -t tmpfs -o size=28k tmpfs klein || exit 99; "
                                                          "cp -r \"$0\"/. klein/ && cd klein && \"$@\"; code=$?; "
                                                          "cp -r . ../danach/; exit $code"),
                                           old.path(), ToolProgram()}
                                   + arguments);
        QVERIFY(process.waitForFinished(60000));
        if (process.exitCode() == 99)
            QSKIP("no tmpfs can be mounted in a user namespace here");
        QCOMPARE(process.exitCode(), 1);
        const QString err = QString::fromUtf8(process.readAllStandardError());
        VerifyEveryLine(err, QStringLiteral(": Kein Platz mehr auf dem Datenträger"));
        for (const QString &name : kWholeSet)
            QCOMPARE(ReadBytes(folder.path(QStringLiteral("danach/") + name)), m_old[name]);
        QCOMPARE(QDir(folder.path(QStringLiteral("danach"))).entryList(QDir::Files | QDir::Hidden), QStringList{kTable});
        QCOMPARE(QDir(folder.path(QStringLiteral("danach/aus"))).entryList(QDir::Files | QDir::Hidden).size(), 4);
    }

    // Whatever is wrong with an output name is found before anything is
    // replaced, and a missing input is named before an existing output.
    void refusedBeforeAnythingIsReplaced_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("prepare");   // what is done to the old set first
        QTest::addColumn<QString>("message");
        const QString tool = QStringLiteral("quendral-tool: ");
        QTest::newRow("a picture's name is a folder") << ImportArguments(false) << "folder aus/c.bmp"
                                                      << tool + "aus/c.bmp: Ist ein Ordner, keine Datei";
        QTest::newRow("the table's name is a folder") << ImportArguments(false) << "folder aus.tm"
                                                      << tool + "aus.tm: Ist ein Ordner, keine Datei";
        QTest::newRow("a read-only picture") << ImportArguments(false) << "read-only aus/d.bmp"
                                             << tool + "aus/d.bmp: Dateizugriff verweigert";
        QTest::newRow("the table's folder is missing")
            << QStringList{"import", "a.csv", "-o", "a.bmp", "--mask", "fehlt/a.tm"} << ""
            << tool + "fehlt/a.tm: Der Ordner fehlt existiert nicht";
        QTest::newRow("import, a missing input") << QStringList{"import", "fehlt.csv", "-o", "aus/", "--mask", "aus.tm"}
                                                 << "" << tool + "fehlt.csv: Datei nicht gefunden";
        QTest::newRow("export, a missing picture")
            << QStringList{"export", "fehlt.bmp", "--mask", "aus.tm", "-o", "a.csv"} << ""
            << tool + "fehlt.bmp: Datei fehlt.bmp kann nicht geöffnet werden";
        QTest::newRow("export, a missing table")
            << QStringList{"export", "aus/a.bmp", "--mask", "fehlt.tm", "-o", "a.csv"} << ""
            << tool + "fehlt.tm: Datei nicht gefunden";
        QTest::newRow("export over an existing file")
            << QStringList{"export", "aus/a.bmp", "--mask", "aus.tm", "-o", "a.csv"} << ""
            << tool + "a.csv: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("report, a missing picture")
            << QStringList{"report", "aus/a.bmp", "fehlt.bmp", "--mask", "aus.tm", "-o", "a.csv"} << ""
            << tool + "fehlt.bmp: Datei fehlt.bmp kann nicht geöffnet werden";
        QTest::newRow("report over an existing file")
            << QStringList{"report", "aus/a.bmp", "--mask", "aus.tm", "-o", "a.csv"} << ""
            << tool + "a.csv: Datei existiert bereits (--force überschreibt sie)";
        QTest::newRow("mask fill over an existing table")
            << QStringList{"mask", "fill", "0=0", "9=9", "-o", "aus.tm"} << ""
            << tool + "aus.tm: Datei existiert bereits (--force überschreibt sie)";
    }
    void refusedBeforeAnythingIsReplaced()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, prepare);
        QFETCH(QString, message);
        TestFolder folder;
        WriteInputs(folder);
        QCOMPARE(RunTool(ImportArguments(true), folder.folder()).exitCode, 0);
        const QString name = prepare.section(u' ', 1);
        if (prepare.startsWith(QStringLiteral("folder"))) {
            QVERIFY(QFile::remove(folder.path(name)));
            QVERIFY(QDir().mkpath(folder.path(name)));
        } else if (prepare.startsWith(QStringLiteral("read-only"))) {
            QVERIFY(QFile::setPermissions(folder.path(name), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        }
        const FileSet before = SetOnDisk(folder);
        const QStringList files = folder.files();
        const QByteArray input = ReadBytes(folder.path(QStringLiteral("a.csv")));

        const ToolRun run = RunTool(arguments, folder.folder());
        QCOMPARE(run.err, message + u'\n');
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(SetOnDisk(folder), before);
        QCOMPARE(folder.files(), files);
        QCOMPARE(QDir(folder.path(QStringLiteral("aus"))).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral("~")), QStringList());
        QCOMPARE(ReadBytes(folder.path(QStringLiteral("a.csv"))), input);
    }
};

QTEST_GUILESS_MAIN(TestFaults)
#include "tst_faults.moc"
