#pragma once

#include <QPlainTextEdit>
#include <QStyledItemDelegate>

// The in-cell editor of StringGrid: a multi-line field that holds the cell's
// text exactly. Line breaks come in only by pasting (Enter, Tab and Esc type
// nothing) and keep their form: CR LF, a lone LF and a lone CR each come
// back out as they went in.
class StringGridEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit StringGridEditor(QWidget *parent = nullptr);

    // The cell's text, and the editor's form of it.
    QString text() const;
    void setText(const QString &cellText);

    static QString ToEditorText(const QString &cellText);
    static QString FromEditorText(const QString &editorText);

protected:
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;
};

// Opens a StringGridEditor on a cell and writes its text into the cell with
// every change, so that the cell always holds what has been typed so far.
class StringGridDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
