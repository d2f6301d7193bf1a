#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// A file dialog component as the main window holds them: it keeps a
// filter in the "description|pattern|description|pattern" form, a title
// (empty for the toolkit's own), and the file name of the last confirmed
// choice, which it offers the next time. Execute() shows the dialog through
// the installed runner, so tests can script it.
class FileDialog
{
public:
    enum class Kind { Open, Save, OpenPicture };

    explicit FileDialog(Kind kind) : m_kind(kind) {}

    Kind kind() const { return m_kind; }
    QString Filter;
    QString Title;
    QString FileName;

    // Shows the dialog; on confirmation FileName holds the chosen path and
    // the result is true.
    bool Execute(QWidget *parent = nullptr);

    // "Bitmaps (*.bmp)|*.bmp" gives {"Bitmaps (*.bmp)", "*.bmp"} pairs turned
    // into Qt's name filters, keeping the shown description as it is.
    static QStringList QtNameFilters(const QString &filter);

private:
    Kind m_kind;
};

// What a dialog was asked to show.
struct FileDialogRequest
{
    FileDialog::Kind kind;
    QString title;
    QString filter;
    QString fileName;
};

class FileDialogRunner
{
public:
    virtual ~FileDialogRunner() = default;
    // Returns true and fills chosen when the user confirms.
    virtual bool run(QWidget *parent, const FileDialogRequest &request, QString &chosen) = 0;
};

// Installs a runner and returns the one it replaces; nullptr brings back
// the toolkit's dialogs.
FileDialogRunner *SetFileDialogRunner(FileDialogRunner *runner);
