/*
 * Lays out a filter box, a switch and a save button over the history list and connects them to it.
 * Typed text reaches the list through a short delay, the switch directly. Saving goes from the
 * button to a file dialog and, once a name is chosen, to saveTo(), which has the list write its
 * lines and reports a failure.
 */
#include "HistoryPanel.h"

#include "HistoryView.h"

#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace quor {

HistoryPanel::HistoryPanel(QWidget *parent)
    : QWidget(parent)
    , m_view(new HistoryView(this))
    , m_filter(new QLineEdit(this))
    , m_hideDeveloper(new QCheckBox(QStringLiteral("Скрыть строки «$» режима разработчика"), this))
    , m_save(new QPushButton(QStringLiteral("Сохранить в файл"), this))
{
    setObjectName(QStringLiteral("HistoryPanel"));
    m_filter->setObjectName(QStringLiteral("HistoryFilter"));
    m_filter->setPlaceholderText(QStringLiteral("Показать только строки, содержащие текст"));
    m_filter->setClearButtonEnabled(true);
    m_hideDeveloper->setObjectName(QStringLiteral("HideDeveloperLines"));
    m_save->setObjectName(QStringLiteral("SaveHistory"));
    m_save->setToolTip(QStringLiteral("Записать показанные строки в текстовый файл (UTF-8)"));

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(6);
    auto *label = new QLabel(QStringLiteral("Фильтр:"), this);
    label->setBuddy(m_filter);
    bar->addWidget(label);
    bar->addWidget(m_filter, 1);
    bar->addWidget(m_hideDeveloper);
    bar->addWidget(m_save);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(bar);
    layout->addWidget(m_view, 1);

    // Single shot, and started again by each change of the text: the list is walked once, 200 ms
    // after the last key, not once per letter.
    m_filterDelay.setSingleShot(true);
    m_filterDelay.setInterval(200);
    connect(
        &m_filterDelay, &QTimer::timeout, this, [this] { m_view->setFilter(m_filter->text()); });
    connect(m_filter, &QLineEdit::textChanged, this, [this] { m_filterDelay.start(); });
    // Enter, leaving the box or the clear button: at once.
    connect(m_filter, &QLineEdit::editingFinished, this, [this] {
        // Drops the pending delay, since the filter is applied right here.
        m_filterDelay.stop();
        m_view->setFilter(m_filter->text());
    });
    connect(m_hideDeveloper, &QCheckBox::toggled, m_view, &HistoryView::setDeveloperLinesHidden);
    connect(m_save, &QPushButton::clicked, this, &HistoryPanel::chooseSaveFile);
}

void HistoryPanel::chooseSaveFile()
{
    // The pointer is a QPointer and the dialog deletes itself on close, so it becomes null by
    // itself and the next click makes a new dialog.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    // The date is written with hyphens, as slashes could not stand in a file name.
    const QString name = QStringLiteral("История %1.txt")
                             .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    auto *dialog = new QFileDialog(this, QStringLiteral("Сохранить историю в файл"),
        QDir::home().filePath(name), QStringLiteral("Текст (*.txt);;Все файлы (*)"));
    dialog->setObjectName(QStringLiteral("HistorySaveDialog"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets one: "log" is saved as "log.txt".
    dialog->setDefaultSuffix(QStringLiteral("txt"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The lines are gathered when the name is chosen, not when the dialog opens, so entries posted
    // in between are included.
    connect(dialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        if (!path.isEmpty())
            saveTo(path);
    });
    m_dialog = dialog;
    dialog->open(); // no loop of its own: the run goes on
}

void HistoryPanel::saveTo(const QString &path)
{
    // An empty string means the file was written.
    const QString error = m_view->saveShownLines(path);
    if (error.isEmpty())
        return;
    auto *box = new QMessageBox(QMessageBox::Critical, window()->windowTitle(),
        QStringLiteral("История не сохранена в файл \"%1\": %2").arg(path, error), QMessageBox::Ok,
        this);
    box->setObjectName(QStringLiteral("HistorySaveError"));
    // The path and the reason are shown literally, even if they contain something like markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
}

} // namespace quor
