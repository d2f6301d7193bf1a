#include "app/Startup.h"

#include "app/HintDisplay.h"
#include "app/ImageWindowHandlers.h"
#include "app/TForm1.h"
#include "app/TForm2.h"
#include "model/BitmapLoader.h"
#include "model/Failure.h"
#include "platform/FailureGuard.h"
#include "platform/PicturePreviewPane.h"
#include "platform/ToolTipTiming.h"

#include <QApplication>
#include <QImageReader>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// The icon and glyphs are compiled into the viewer library; a static
// library's resources must be registered by hand.
static void RegisterResources()
{
    Q_INIT_RESOURCE(resources);
}

// The toolkit's own texts (the file dialogs' "Suchen in:", "Dateiname:",
// "Abbrechen", the edit fields' context menus) in German like the program's
// own; the program's texts are set by the program and stay as they are.
// Without the installed translation they stay English.
static void InstallToolkitTranslation(QApplication &app)
{
    const QString name = QStringLiteral("qtbase_de");
    if (app.findChild<QTranslator *>(name))
        return;
    auto *translator = new QTranslator(&app);
    translator->setObjectName(name);
    if (translator->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

void PrepareApplication(QApplication &app)
{
    RegisterResources();
    InstallToolkitTranslation(app);
    // The application title. No display name is set: the toolkit would
    // append it to every window's caption.
    app.setApplicationName(QStringLiteral("Quendral"));
    app.setWindowIcon(QIcon(QStringLiteral(":/resources/quendral.ico")));
    InstallToolTipTiming(app);
    // The picture dialog previews what opening the file would show.
    PicturePreviewPane::setPictureReader([](const QString &path) {
        try {
            return LoadPicture(path).image;
        } catch (const Failure &) {
            return QImage();
        }
    });
}

void CreateMainWindows()
{
    InstallImageWindowHandlers();
    Form1 = new TForm1;
    RunGuarded([] { Form1->FormCreate(); });
    Form1->showMaximized();

    Form2 = new TForm2(*Form1->TemperatureTable, Form1);
    RunGuarded([] { Form2->FormCreate(); });

    HintDisplay::instance().install();
}

void DestroyMainWindows()
{
    HintDisplay::instance().uninstall();
    delete Form1;   // takes the settings window and the image windows with it
    Form1 = nullptr;
    Form2 = nullptr;
}

int RunQuendral(int &argc, char **argv)
{
    QApplication app(argc, argv);
    PrepareApplication(app);
    CreateMainWindows();
    app.exec();
    DestroyMainWindows();
    return 0;
}
