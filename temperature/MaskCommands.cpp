// "Speichern" and "Laden" of the menu "Temperaturmaske".
#include "app/TForm1.h"
#include "platform/MessageBoxes.h"
#include "model/MaskExtension.h"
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

void TForm1::Temperaturmaskespeichern1Click()
{
    if (!SaveDialog1.Execute(this) || SaveDialog1.FileName.isEmpty())
        return;
    const QString chosen = SaveDialog1.FileName;
    const QString target = ForceMaskExtension(chosen);
    if (QFileInfo::exists(target)) {
        const QString question =
            QStringLiteral("Datei '") + chosen + QStringLiteral("' exisistiert bereits. Überschreiben?");
        if (MessageDlg(question, MsgKind::Warning, MsgButtons::YesNo) != MsgAnswer::Yes)
            return;
    }
    SaveTemperatureMask(target, *TemperatureTable);
}

void TForm1::TemperaturmaskeladenClick()
{
    const BorrowedFilter filter(OpenDialog1, kMaskFilter);
    if (!OpenDialog1.Execute(this) || OpenDialog1.FileName.isEmpty())
        return;
    const QString chosen = OpenDialog1.FileName;
    QFile file(chosen);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        MessageDlg(QStringLiteral("Datei '") + chosen + QStringLiteral("' exisistiert nicht."), MsgKind::Warning,
                   MsgButtons::Ok);
        return;
    }
    LoadTemperatureMask(file, *TemperatureTable);
}
