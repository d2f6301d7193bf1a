#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QTabWidget;
class QToolButton;
class SpinEdit;
class StringGrid;
class Swatch;
class TemperatureTableModel;

// The settings window: image selector, probe read-outs, zoom controls and
// the temperature table. Created once, hidden, and never destroyed during
// the run; it stays above the program's other windows.
class TForm2 : public QWidget
{
    Q_OBJECT

public:
    // The grid Tempeditor shows and edits `table`, which must outlive the window.
    explicit TForm2(TemperatureTableModel &table, QWidget *parent = nullptr);
    ~TForm2() override;

    static constexpr int kClientWidth = 122;
    static constexpr int kClientHeight = 322;

    QTabWidget *PageControl1;
    QWidget *TabSheet1;
    QGroupBox *GroupBox1;
    SpinEdit *SpinEdit1;
    SpinEdit *SpinEdit2;
    QLabel *StaticText4;
    QLabel *StaticText5;
    QGroupBox *GroupBox2;
    SpinEdit *SpinEdit3;
    SpinEdit *SpinEdit4;
    SpinEdit *SpinEdit5;
    QLabel *StaticText1;
    QLabel *StaticText2;
    QLabel *StaticText3;
    QCheckBox *CheckBox1;
    QGroupBox *GroupBox3;
    QLabel *Zoomtext;
    QToolButton *Zoomplus;
    QToolButton *Zoommin;
    QWidget *TabSheet2;
    StringGrid *Tempeditor;
    Swatch *Image1;
    QComboBox *Bilder;

    void FormCreate();          // TemperatureHandlers.cpp
    void BilderChange();        // ImageHandlers.cpp
    void ZoomplusClick();       // InspectHandlers.cpp
    void ZoomminClick();        // InspectHandlers.cpp

protected:
    void showEvent(QShowEvent *event) override;

private:
    void createControls();

    TemperatureTableModel &m_table;
};

extern TForm2 *Form2;
