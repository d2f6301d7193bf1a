// quendral-tool mask check MASK.tm
#include "analysis/MaskCheck.h"
#include "cli/CommandLine.h"
#include "cli/Commands.h"
#include "model/Failure.h"
#include "model/MaskTransfer.h"

namespace {

// Returns kExitOk only for a table without findings. An unreadable mask and a mask with findings
// share kExitFailedFile; they differ in the output, a reported failure against one printed line
// per finding.
int RunMaskCheck(const QString &mask)
{
    QStringList findings;
    // Loading and checking share one FailureOf, so findings is filled only if both succeed. The
    // failure must be tested first, since an empty list would otherwise read as a good mask.
    const QString failure = FailureOf([&] { findings = CheckTable(LoadMaskFile(mask)); });
    if (!failure.isEmpty()) {
        ReportFileFailure(mask, failure);
        return kExitFailedFile;
    }
    if (findings.isEmpty()) {
        PrintOut(QStringLiteral("Keine Befunde: jeder Eintrag ist eine Temperatur, alle in einer Einheit und einer Richtung.\n"));
        return kExitOk;
    }
    for (const QString &finding : findings)
        PrintOut(finding + u'\n');
    return kExitFailedFile;
}

} // namespace

Job ParseMaskCheck(const Subcommand &command, const QStringList &arguments)
{
    CommandLine commandLine(command,
                            QStringLiteral("Meldet Einträge ohne Temperatur, abweichende Einheiten und Stellen, an\n"
                                           "denen die Temperatur gegen die Richtung der übrigen Tabelle läuft."));
    if (!commandLine.parse(arguments))
        return HelpShown();
    const QStringList masks = commandLine.parser().positionalArguments();
    // refuse must not return: with no argument, the first() below would read from an empty list.
    if (masks.size() != 1)
        commandLine.refuse(masks.isEmpty() ? QStringLiteral("Keine Maske angegeben")
                                           : QStringLiteral("mask check nimmt genau eine Maske"));
    const QString mask = masks.first();
    return Job{[mask] { return RunMaskCheck(mask); }};
}
