/*
 * Shows a file dialog through a replaceable runner and remembers the confirmed path for the next
 * time. Execute packs kind, title, filter and last file name into a request, and the runner
 * answers with true and a path or with false. The built-in runner sets up a fresh Qt dialog for
 * each call and adds a preview pane when a picture is to be opened. The runner in use is one
 * pointer shared by all dialogs.
 */
#include "platform/FileDialog.h"

#include "platform/PicturePreviewPane.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QLineEdit>
#include <utility>

namespace {

class QtFileDialogRunner : public FileDialogRunner
{
public:
    bool run(QWidget *parent, const FileDialogRequest &request, QString &chosen) override
    {
        QFileDialog dialog(parent, request.title);
        // The preview code below needs the grid layout and the line edit of Qt's own widget
        // dialog; a native dialog offers neither.
        dialog.setOption(QFileDialog::DontUseNativeDialog, true);
        dialog.setOption(QFileDialog::ReadOnly, false);
        // The only question about an existing file is the command's own.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setAcceptMode(request.kind == FileDialog::Kind::Save ? QFileDialog::AcceptSave
                                                                    : QFileDialog::AcceptOpen);
        // A typed name comes back as typed; it need not exist.
        dialog.setFileMode(QFileDialog::AnyFile);
        const QStringList filters = FileDialog::QtNameFilters(request.filter);
        // An empty filter splits into a single part, which makes no pair and so no name filters.
        if (!filters.isEmpty())
            dialog.setNameFilters(filters);
        if (!request.fileName.isEmpty())
            dialog.selectFile(request.fileName);

        PicturePreviewPane *preview = nullptr;
        if (request.kind == FileDialog::Kind::OpenPicture) {
            if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
                // The dialog is the pane's parent and deletes it when run() returns.
                preview = new PicturePreviewPane(&dialog);
                // Adds a column at the right edge over all present rows: in a grid of 3 columns
                // the pane lands in column 3, counted from 0.
                grid->addWidget(preview, 0, grid->columnCount(), grid->rowCount(), 1);
                QObject::connect(&dialog, &QFileDialog::currentChanged, preview, &PicturePreviewPane::showFile);
                // A typed name is previewed too, relative to the folder shown.
                if (auto *nameEdit = dialog.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                    // With the pane as context object the connection ends when the pane does, so
                    // the captured references are not used after the dialog is gone.
                    QObject::connect(nameEdit, &QLineEdit::textChanged, preview, [&dialog, preview](const QString &name) {
                        preview->showFile(dialog.directory().absoluteFilePath(name));
                    });
                }
            }
        }
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QStringList files = dialog.selectedFiles();
        if (files.isEmpty())
            return false;
        chosen = files.first();
        return true;
    }
};

QtFileDialogRunner g_qtRunner;
FileDialogRunner *g_runner = &g_qtRunner;

} // namespace

FileDialogRunner *SetFileDialogRunner(FileDialogRunner *runner)
{
    // The runner is not owned: it must live as long as it is installed. Passing the returned
    // pointer back in restores the former state.
    return std::exchange(g_runner, runner ? runner : &g_qtRunner);
}

bool FileDialog::Execute(QWidget *parent)
{
    QString chosen;
    // After a cancel FileName keeps the last confirmed choice.
    if (!g_runner->run(parent, FileDialogRequest{m_kind, Title, Filter, FileName}, chosen))
        return false;
    FileName = chosen;
    return true;
}

QStringList FileDialog::QtNameFilters(const QString &filter)
{
    QStringList result;
    const QStringList parts = filter.split(u'|');
    // Takes the parts in pairs: "Bilder|*.bmp;*.jpg" becomes "Bilder (*.bmp *.jpg)". A last
    // description without a pattern is dropped.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts[i];
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        // Qt reads the patterns from the parentheses and, with the details
        // hidden, shows the description before them.
        result.append(description + QStringLiteral(" (") + patterns + u')');
    }
    return result;
}
