// quendral-tool mask check MASK.tm
#include "analysis/MaskCheck.h"
#include "model/MaskTransfer.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "model/Failure.h"

int RunMaskCheck(const QStringList &arguments)
{
    CommandLine commandLine(QStringLiteral("mask check MASKE.tm"),
                            QStringLiteral("Meldet Einträge ohne Temperatur, abweichende Einheiten und Stellen, an\n"
                                           "denen die Temperatur gegen die Richtung der übrigen Tabelle läuft."));
    if (!commandLine.parse(arguments))
        return kExitOk;
    const QStringList masks = commandLine.parser().positionalArguments();
    if (masks.size() != 1)
        commandLine.refuse(masks.isEmpty() ? QStringLiteral("Keine Maske angegeben")
                                           : QStringLiteral("mask check nimmt genau eine Maske"));
    QStringList findings;
    try {
        findings = CheckTable(LoadMaskFile(masks.first()));
    } catch (const Failure &failure) {
        ReportFileFailure(masks.first(), failure.message());
        return kExitFailedFile;
    }
    for (const QString &finding : findings)
        PrintOut(finding + u'\n');
    return findings.isEmpty() ? kExitOk : kExitFailedFile;
}
