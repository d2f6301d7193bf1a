/*
 * Builds the settings window from fixed positions: an image selector on top and two tabs below it,
 * one with pixel read-outs and zoom buttons, the other with the temperature grid. The constructor
 * sets the frame and font, then createControls makes the widgets and connects the selector and
 * zoom buttons to their handlers. The grid works directly on the table model passed in, which the
 * window refers to but does not own. FormCreate uses the grid, so it has to come after
 * construction.
 */
#include "app/TForm2.h"

#include "platform/FailureGuard.h"
#include "platform/Hint.h"
#include "platform/SpinEdit.h"
#include "platform/StringGrid.h"
#include "platform/Swatch.h"
#include "temperature/TemperatureTableModel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QBitmap>

TForm2 *Form2 = nullptr;

namespace {

QLabel *StaticText(const QString &text, QWidget *parent, QRect geometry)
{
    auto *label = new QLabel(text, parent);
    label->setGeometry(geometry);
    return label;
}

// The range is set before the value, and the start value 0 lies within each range used below. The
// hint holds two texts parted by a bar, a short one and a longer one; the main window passes it
// through GetLongHint for its status bar.
SpinEdit *ReadOut(QWidget *parent, QRect geometry, const QString &hint, int minValue, int maxValue)
{
    auto *edit = new SpinEdit(parent);
    edit->setGeometry(geometry);
    edit->setMinValue(minValue);
    edit->setMaxValue(maxValue);
    edit->setValue(0);
    SetHint(edit, hint);
    return edit;
}

// A glyph's transparent colour is the colour of its bottom-left pixel.
QIcon GlyphIcon(const QString &path)
{
    // An image that fails to load is null and has no bottom-left pixel to read, so the mask step
    // is skipped and the button gets an empty icon.
    const QImage glyph(path);
    QPixmap pixmap = QPixmap::fromImage(glyph);
    if (!glyph.isNull()) {
        const QRgb transparent = glyph.pixel(0, glyph.height() - 1);
        // MaskInColor sets the mask bits of the pixels that match the colour, and
        // QBitmap::fromImage turns set (white) bits into transparent ones. The matching pixels
        // therefore vanish; MaskOutColor would hide the glyph and keep its background.
        pixmap.setMask(QBitmap::fromImage(glyph.createMaskFromColor(transparent, Qt::MaskInColor)));
    }
    return QIcon(pixmap);
}

QToolButton *GlyphButton(QWidget *parent, QRect geometry, const QString &glyphPath, bool glyphRight,
                         const QString &hint)
{
    auto *button = new QToolButton(parent);
    button->setGeometry(geometry);
    button->setIcon(GlyphIcon(glyphPath));
    button->setIconSize(QSize(14, 14));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setLayoutDirection(glyphRight ? Qt::RightToLeft : Qt::LeftToRight);
    SetHint(button, hint);
    return button;
}

} // namespace

// The customised frame asks for a title bar but no close button, so the window is hidden through
// the menu item, whose check mark then stays in step with it.
TForm2::TForm2(TemperatureTableModel &table, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_table(table)
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    setFixedSize(kClientWidth, kClientHeight);
    createControls();
}

TForm2::~TForm2()
{
    // As with Form1, destroying another instance must not clear a pointer that does not name it.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::createControls()
{
    Bilder = new QComboBox(this);
    Bilder->setGeometry(0, 4, 123, 21);
    Bilder->setEditable(false);
    // The signal activated reports a choice made by the user, not a change of index made in code,
    // so filling or selecting in the list from the program does not run BilderChange.
    connect(Bilder, &QComboBox::activated, this, Guarded(this, &TForm2::BilderChange));

    PageControl1 = new QTabWidget(this);
    // The tabs end flush with the window: 26 + 296 = 322, which is kClientHeight, and the width
    // 122 is kClientWidth. A change to one needs the other changed too.
    PageControl1->setGeometry(0, 26, 122, 296);
    // The pages start without a parent; addTab hands them to the tab widget, which then destroys
    // them along with their controls.
    TabSheet1 = new QWidget;
    TabSheet2 = new QWidget;
    PageControl1->addTab(TabSheet1, QStringLiteral("Image"));
    PageControl1->addTab(TabSheet2, QStringLiteral("Tabelle"));

    GroupBox1 = new QGroupBox(QStringLiteral("Koordinaten"), TabSheet1);
    GroupBox1->setGeometry(0, 0, 113, 89);
    StaticText4 = StaticText(QStringLiteral("X"), GroupBox1, QRect(8, 32, 11, 17));
    SpinEdit1 = ReadOut(GroupBox1, QRect(48, 24, 49, 22), QStringLiteral("X-Wert|X-Wert des aktuellen Pixels"), 0, 0);
    StaticText5 = StaticText(QStringLiteral("Y"), GroupBox1, QRect(8, 64, 11, 17));
    SpinEdit2 = ReadOut(GroupBox1, QRect(50, 56, 49, 22), QStringLiteral("Y-Wert|Y-Wert des aktuellen Pixels"), 0, 0);

    GroupBox2 = new QGroupBox(QStringLiteral("RGB-Palette"), TabSheet1);
    GroupBox2->setGeometry(0, 90, 113, 113);
    StaticText1 = StaticText(QStringLiteral("rot"), GroupBox2, QRect(8, 24, 16, 17));
    // The three colour read-outs run from 0 to 255, the range of one 8-bit channel, where 255 is
    // the 100% named in the hint.
    SpinEdit3 = ReadOut(GroupBox2, QRect(48, 16, 49, 22),
                        QStringLiteral("Rot-Intensität|Der rote RGB-Anteil des aktuellen Pixels (255 = 100%)"), 0, 255);
    StaticText2 = StaticText(QStringLiteral("grün"), GroupBox2, QRect(8, 56, 25, 17));
    SpinEdit4 = ReadOut(GroupBox2, QRect(50, 48, 49, 22),
                        QStringLiteral("Grün-Intensität|Der grüne RGB-Anteil des aktuellen Pixels (255 = 100%)"), 0, 255);
    StaticText3 = StaticText(QStringLiteral("blau"), GroupBox2, QRect(8, 88, 24, 17));
    SpinEdit5 = ReadOut(GroupBox2, QRect(48, 80, 49, 22),
                        QStringLiteral("Blau-Intensität|Der blaue RGB-Anteil des aktuellen Pixels (255 = 100%)"), 0, 255);

    CheckBox1 = new QCheckBox(QStringLiteral("Linie"), TabSheet1);
    CheckBox1->setGeometry(4, 208, 49, 17);

    Image1 = new Swatch(TabSheet1);
    Image1->setGeometry(52, 208, 51, 15);

    GroupBox3 = new QGroupBox(QStringLiteral("Zoom"), TabSheet1);
    GroupBox3->setGeometry(0, 224, 113, 41);
    Zoomtext = StaticText(QStringLiteral("100 %"), GroupBox3, QRect(10, 18, 33, 17));
    Zoomplus = GlyphButton(GroupBox3, QRect(60, 12, 17, 25), QStringLiteral(":/resources/plus.bmp"), true,
                           QStringLiteral("Bild vergrößern|Bildgröße wird verdoppelt (Maximal 100%)"));
    Zoommin = GlyphButton(GroupBox3, QRect(84, 12, 17, 25), QStringLiteral(":/resources/minus.bmp"), false,
                          QStringLiteral("Bild verkleinern|Bildgröße wird halbiert (Minimal 2%)"));
    connect(Zoomplus, &QToolButton::clicked, this, Guarded(this, &TForm2::ZoomplusClick));
    connect(Zoommin, &QToolButton::clicked, this, Guarded(this, &TForm2::ZoomminClick));

    Tempeditor = new StringGrid(TabSheet2);
    // The grid shows the shared model itself rather than a copy, so edits made here are what the
    // mask commands of the main window work on.
    Tempeditor->setModel(&m_table);
    Tempeditor->setColWidths(1, 60);
    SetHint(Tempeditor, QStringLiteral("Temperatureditor|Hier kann jeder Graustufe eine Temperatur zugeordnet werden"));
    // Unlike the first page with its fixed positions, this page has a layout without margins, so
    // the grid fills it whatever size the tab widget gives it.
    auto *tableLayout = new QVBoxLayout(TabSheet2);
    tableLayout->setContentsMargins(0, 0, 0, 0);
    tableLayout->addWidget(Tempeditor);

    // Each call places the second widget straight after the first, so the pairs of a chain have to
    // run from front to back. Without the first call the selector would come before the tabs,
    // since it was created earlier.
    setTabOrder(PageControl1, Bilder);
    setTabOrder(SpinEdit1, SpinEdit2);
    setTabOrder(SpinEdit2, SpinEdit3);
    setTabOrder(SpinEdit3, SpinEdit4);
    setTabOrder(SpinEdit4, SpinEdit5);
    setTabOrder(SpinEdit5, CheckBox1);
    setTabOrder(CheckBox1, Zoomplus);
    setTabOrder(Zoomplus, Zoommin);
}
