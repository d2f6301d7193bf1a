#include "platform/StringGridEditor.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// The editor's document knows only one kind of line break, its block
// boundary, and turns every CR, LF and CR LF it is given into one. To keep
// the cell's text exact, CR LF becomes the block boundary, a lone LF a line
// separator (also shown as a break) and a lone CR the symbol for carriage
// return. None of these three characters has a form in the files' 8-bit code
// page, so no text that can be saved is changed by the mapping.
constexpr char16_t kBlockBoundary = 0x2029;
constexpr char16_t kLoneLineFeed = 0x2028;
constexpr char16_t kLoneCarriageReturn = 0x240D;

} // namespace

StringGridEditor::StringGridEditor(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(1);
}

QString StringGridEditor::ToEditorText(const QString &cellText)
{
    QString result;
    result.reserve(cellText.size());
    for (qsizetype i = 0; i < cellText.size(); ++i) {
        const QChar ch = cellText.at(i);
        if (ch == u'\r' && i + 1 < cellText.size() && cellText.at(i + 1) == u'\n') {
            result.append(QChar(kBlockBoundary));
            ++i;
        } else if (ch == u'\r') {
            result.append(QChar(kLoneCarriageReturn));
        } else if (ch == u'\n') {
            result.append(QChar(kLoneLineFeed));
        } else {
            result.append(ch);
        }
    }
    return result;
}

QString StringGridEditor::FromEditorText(const QString &editorText)
{
    QString result;
    result.reserve(editorText.size());
    for (const QChar ch : editorText) {
        switch (ch.unicode()) {
        case kBlockBoundary: result.append(QStringLiteral("\r\n")); break;
        case kLoneLineFeed: result.append(u'\n'); break;
        case kLoneCarriageReturn: result.append(u'\r'); break;
        default: result.append(ch); break;
        }
    }
    return result;
}

QString StringGridEditor::text() const
{
    // The raw text keeps every character as held (the plain text would turn
    // no-break spaces into spaces).
    return FromEditorText(document()->toRawText());
}

void StringGridEditor::setText(const QString &cellText)
{
    setPlainText(ToEditorText(cellText));
}

void StringGridEditor::insertFromMimeData(const QMimeData *source)
{
    if (!source || !source->hasText()) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    textCursor().insertText(ToEditorText(source->text()));
    ensureCursorVisible();
}

QMimeData *StringGridEditor::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(FromEditorText(textCursor().selectedText()));
    return data;
}

QWidget *StringGridDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                          const QModelIndex &) const
{
    auto *editor = new StringGridEditor(parent);
    connect(editor, &QPlainTextEdit::textChanged, this, [this, editor] {
        emit const_cast<StringGridDelegate *>(this)->commitData(editor);
    });
    return editor;
}

void StringGridDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *cellEditor = static_cast<StringGridEditor *>(editor);
    const QString cellText = index.data(Qt::EditRole).toString();
    // Every change the editor writes comes back here; the editor already
    // holds it, and setting it again would move the cursor.
    if (cellEditor->text() == cellText)
        return;
    const QSignalBlocker blocker(cellEditor);
    cellEditor->setText(cellText);
    // A key that opens the editor replaces the whole entry.
    cellEditor->selectAll();
}

void StringGridDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    model->setData(index, static_cast<StringGridEditor *>(editor)->text(), Qt::EditRole);
}

void StringGridDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                              const QModelIndex &) const
{
    editor->setGeometry(option.rect);
}

bool StringGridDelegate::eventFilter(QObject *watched, QEvent *event)
{
    auto *editor = qobject_cast<StringGridEditor *>(watched);
    if (editor && event->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Escape:
            // The cell holds the text already; these keys only end editing.
            emit closeEditor(editor, NoHint);
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return true;
        default:
            break;
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
