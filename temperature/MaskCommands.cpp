/*
 * Takes the two mask commands from the dialog to the table. Each gives up silently when the dialog
 * is cancelled or leaves no name, and otherwise hands over to the transfer functions: saving
 * passes a path, loading a file it has already opened.
 */
#include "temperature/MaskCommands.h"

#include "model/MaskExtension.h"
#include "platform/FileDialog.h"
#include "platform/MessageBoxes.h"
#include "temperature/MaskTransfer.h"

#include <QFile>
#include <QFileInfo>

namespace {

const QString kMaskFilter = QStringLiteral("Temperaturmaske (*.tm)|*.tm");

// Gives a dialog a filter for one command and its previous one back when
// the command ends, in whatever way.
class BorrowedFilter
{
public:
    // The old filter is copied in the initialiser list, before the body replaces it.
    BorrowedFilter(FileDialog &dialog, const QString &filter) : m_dialog(dialog), m_previous(dialog.Filter)
    {
        m_dialog.Filter = filter;
    }
    ~BorrowedFilter() { m_dialog.Filter = m_previous; }
    BorrowedFilter(const BorrowedFilter &) = delete;
    BorrowedFilter &operator=(const BorrowedFilter &) = delete;

private:
    FileDialog &m_dialog;
    QString m_previous;
};

} // namespace

void SaveMaskCommand(FileDialog &saveDialog, const TemperatureTableModel &table, QWidget *dialogParent)
{
    if (!saveDialog.Execute(dialogParent) || saveDialog.FileName.isEmpty())
        return;
    const QString chosen = saveDialog.FileName;
    // The existence test needs the forced name, because that is the file to be written; the
    // question shows the name as chosen.
    const QString target = ForceMaskExtension(chosen);
    if (QFileInfo::exists(target)) {
        const QString question =
            QStringLiteral("Datei '") + chosen + QStringLiteral("' exisistiert bereits. Überschreiben?");
        if (MessageDlg(question, MsgKind::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    SaveTemperatureMask(target, table);
}

void LoadMaskCommand(FileDialog &openDialog, TemperatureTableModel &table, QWidget *dialogParent)
{
    // The object needs a name: an unnamed temporary would restore the old filter before the dialog
    // opens. It also restores it when loading throws.
    const BorrowedFilter filter(openDialog, kMaskFilter);
    if (!openDialog.Execute(dialogParent) || openDialog.FileName.isEmpty())
        return;
    const QString chosen = openDialog.FileName;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        MessageDlg(QStringLiteral("Datei '") + chosen + QStringLiteral("' exisistiert nicht."), MsgKind::Warning,
                   MsgButtons::Ok);
        return;
    }
    LoadTemperatureMask(file, table);
}
