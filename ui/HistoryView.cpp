/*
 * Keeps the history as text blocks, newest entry on top, and stores each block's kind and flags in
 * its user state. post() masks, logs, classifies and inserts a message, then marks its blocks.
 * Changing the filter or the developer switch walks all blocks again and sets only their
 * visibility, so no text is lost. The shown lines, their kinds and the saved file are read back
 * from those visibility flags and states.
 */
#include "HistoryView.h"

#include "settings/AtomicFile.h"

#include <QLocale>
#include <QTextBlock>
#include <QTextCursor>
#include <QTime>

namespace quor {

namespace {

// A block's user state: the kind of its entry, whether the entry is a developer line,
// and whether the block continues the entry above it (a message with line breaks).
constexpr int KindMask = 0x3;
constexpr int DeveloperBit = 0x4;
// Example: an error message of three lines gets the states 3, 11 and 11 (3 | 8).
constexpr int ContinuationBit = 0x8;

const QString Separator = QStringLiteral("  #  ");

// Qt gives a block without a state -1, whose bits are all set; without the sign test it would read
// as Error.
HistoryView::Kind kindOfState(int state)
{
    return state < 0 ? HistoryView::Kind::Plain : HistoryView::Kind(state & KindMask);
}

} // namespace

HistoryView::HistoryView(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setObjectName(QStringLiteral("Memo1"));
    setReadOnly(true);
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // Otherwise each posted line would also be kept as an undo step.
    setUndoRedoEnabled(false);
}

QString HistoryView::timeOfDay(const QTime &time)
{
    const QLocale locale = QLocale::system();
    QString format = locale.timeFormat(QLocale::LongFormat);
    // The long format may carry a time zone mark: "HH:mm:ss t" becomes "HH:mm:ss " here, and
    // trimming takes the space left over.
    format.remove(QLatin1Char('t'));
    return locale.toString(time, format.trimmed());
}

HistoryView::Kind HistoryView::kindOf(const QString &message)
{
    const auto starts
        = [&message](const char16_t *prefix) { return message.startsWith(QStringView(prefix)); };
    const auto has
        = [&message](const char16_t *part) { return message.contains(QStringView(part)); };
    // The first match wins, so the order matters: a message box text that mentions "капча" is a
    // Stop, not a Captcha. The comparisons are case-sensitive.
    if (starts(u"Сообщение: ") || starts(u"Стоп"))
        return Kind::Stop;
    if (has(u"капча"))
        return Kind::Captcha;
    if (starts(u"Не удалось открыть страницу") || starts(u"Рестарт бота через")
        || (starts(u"Ожидание «") && has(u"прервано")) || starts(u"Настройки не сохранены")
        || starts(u"История не записана в файл") || starts(u"Статистика по дням не записана")
        || starts(u"Файл статистики по дням") || starts(u"Оповещение на webhook не отправлено")
        || starts(u"Ошибка браузера") || starts(u"Сайт разработчика не отвечает"))
        return Kind::Error;
    return Kind::Plain;
}

QColor HistoryView::colorOf(Kind kind)
{
    switch (kind) {
    case Kind::Stop:
        return QColor(0x1a, 0x3f, 0xb0); // blue
    case Kind::Captcha:
        return QColor(0x9a, 0x4a, 0x00); // amber
    case Kind::Error:
        return QColor(0xb0, 0x10, 0x10); // red
    case Kind::Plain:
        break;
    }
    // An invalid colour stands for "no colour of its own"; post() does not ask for one for Plain.
    return QColor();
}

QColor HistoryView::backgroundOf(Kind kind)
{
    switch (kind) {
    case Kind::Stop:
        return QColor(0xe4, 0xec, 0xff);
    case Kind::Captcha:
        return QColor(0xff, 0xf0, 0xc8);
    case Kind::Error:
        return QColor(0xff, 0xe4, 0xe4);
    case Kind::Plain:
        break;
    }
    return QColor();
}

QString HistoryView::masked(QString text) const
{
    // The bot never writes the password; this is a second guard. Even a one-character
    // password is masked: a garbled line costs less than a password shown.
    if (!m_secret.isEmpty())
        text.replace(m_secret, QStringLiteral("***"));
    return text;
}

void HistoryView::post(const QString &message)
{
    QString text = masked(message);
    // Pairs go first; replacing single "\r" before them would turn each "\r\n" into two breaks and
    // add an empty line.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QString line = timeOfDay(QTime::currentTime()) + Separator + text;
    qInfo().noquote() << line;

    const Kind kind = kindOf(text);
    // The developer mark is tested on the message itself, because in the full line the time comes
    // before the "$".
    const int state = int(kind) | (isDeveloperLine(text) ? DeveloperBit : 0);
    // Each "\n" starts a new block: a text with two breaks takes three blocks.
    const int blocks = int(text.count(QLatin1Char('\n'))) + 1;
    const bool wasEmpty = document()->isEmpty();
    // The block that was on top: inserting before it splits it, and its marks are given
    // back afterwards whichever half kept them.
    const QTextBlock oldTop = document()->firstBlock();
    const int oldState = oldTop.userState();
    const bool oldVisible = oldTop.isVisible();
    const QTextBlockFormat oldFormat = oldTop.blockFormat();

    QTextCharFormat chars;
    QTextBlockFormat format;
    if (kind != Kind::Plain) {
        chars.setForeground(colorOf(kind));
        chars.setFontWeight(QFont::Bold);
        format.setBackground(backgroundOf(kind));
    }
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::Start);
    // An empty document already has one block, which the first line fills; a break after it would
    // leave an empty line at the bottom.
    cursor.insertText(wasEmpty ? line : line + QLatin1Char('\n'), chars);

    // The filter sees the whole line, so it can also match the time.
    const bool shown = entryShown(line, state);
    QTextBlock block = document()->firstBlock();
    for (int i = 0; i < blocks && block.isValid(); ++i, block = block.next()) {
        block.setUserState(i == 0 ? state : state | ContinuationBit);
        // The new blocks can inherit the tint of the old top entry, so a Plain line has to be
        // reset as well. Equal backgrounds are skipped to save an edit.
        if (block.blockFormat().background() != format.background())
            QTextCursor(block).setBlockFormat(format);
        block.setVisible(shown);
    }
    // After the loop the block is the former top one, pushed down by the insertion.
    if (!wasEmpty && block.isValid()) {
        block.setUserState(oldState);
        if (block.blockFormat().background() != oldFormat.background())
            QTextCursor(block).setBlockFormat(oldFormat);
        block.setVisible(oldVisible);
    }
    // Changing a block's visibility does not lay the document out again; the range up to the end
    // of the old top block is marked for that. With both entries visible the insertion itself is
    // enough.
    if (!shown || (!wasEmpty && !oldVisible))
        document()->markContentsDirty(
            0, block.isValid() ? block.position() + block.length() : document()->characterCount());
}

bool HistoryView::entryShown(const QString &text, int state) const
{
    // The sign test keeps a block without a state (-1) from passing as a developer line.
    if (m_hideDeveloper && state >= 0 && (state & DeveloperBit))
        return false;
    return m_filter.isEmpty() || text.contains(m_filter, Qt::CaseInsensitive);
}

void HistoryView::setFilter(const QString &text)
{
    if (text == m_filter)
        return;
    m_filter = text;
    applyVisibility();
}

void HistoryView::setDeveloperLinesHidden(bool hidden)
{
    if (hidden == m_hideDeveloper)
        return;
    m_hideDeveloper = hidden;
    applyVisibility();
}

void HistoryView::applyVisibility()
{
    // Entry by entry: a message with line breaks is shown whole or not at all.
    QTextBlock block = document()->firstBlock();
    while (block.isValid()) {
        QTextBlock end = block.next();
        QString text = block.text();
        // Joins the parts with "\n" as post() did, so the filter judges an entry by the same text
        // at both times. The first block without the continuation bit starts the next entry.
        while (end.isValid() && end.userState() >= 0 && (end.userState() & ContinuationBit)) {
            text += QLatin1Char('\n') + end.text();
            end = end.next();
        }
        const bool shown = entryShown(text, block.userState());
        for (QTextBlock b = block; b != end; b = b.next())
            b.setVisible(shown);
        block = end;
    }
    // Makes the layout take up the new visibility of all blocks.
    document()->markContentsDirty(0, document()->characterCount());
    viewport()->update();
}

QStringList HistoryView::lines() const
{
    // Splitting an empty text would give one empty line instead of none.
    return document()->isEmpty() ? QStringList() : toPlainText().split(QLatin1Char('\n'));
}

QStringList HistoryView::shownLines() const
{
    QStringList shown;
    if (document()->isEmpty())
        return shown;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next())
        if (block.isVisible())
            shown << block.text();
    return shown;
}

HistoryView::Kind HistoryView::shownLineKind(int index) const
{
    int n = 0;
    for (QTextBlock block = document()->firstBlock(); block.isValid(); block = block.next()) {
        if (!block.isVisible())
            continue;
        // The index counts visible blocks, not entries: the second line of a message has its own
        // index. An index out of range gives Plain.
        if (n++ == index)
            return kindOfState(block.userState());
    }
    return Kind::Plain;
}

QString HistoryView::saveShownLines(const QString &path) const
{
    QByteArray text;
    // Masked once more, since a line may have been posted before the present password was set.
    // With nothing shown, an empty file is written.
    for (const QString &line : shownLines())
        text += masked(line).toUtf8() + '\n';
    QString reason;
    // A failure without a reason gets a general text, because the caller takes an empty result for
    // success.
    if (!writeFileAtomically(path, text, &reason))
        return reason.isEmpty() ? QStringLiteral("ошибка записи") : reason;
    return QString();
}

} // namespace quor
