#pragma once

#include <QFileDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace quor {

class HistoryView;

// The tab "История": a bar over the history list — the filter box, the switch that hides
// the developer mode's "$" lines, and «Сохранить в файл» — and the list itself.
// The save's dialog has no loop of its own (open(), the choice through fileSelected), so
// a run goes on while it is open; a second click raises the open one.
class HistoryPanel : public QWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget *parent = nullptr);

    HistoryView *view() const { return m_view; }
    QLineEdit *filterBox() const { return m_filter; }
    QCheckBox *developerSwitch() const { return m_hideDeveloper; }
    QPushButton *saveButton() const { return m_save; }
    // The save's dialog while it is open; null otherwise.
    QFileDialog *saveDialog() const { return m_dialog.data(); }

    // «Сохранить в файл»: opens the dialog (or raises the open one).
    void chooseSaveFile();
    // Writes the lines in sight to `path`; an error shows in a box (without a loop).
    void saveTo(const QString &path);

private:
    HistoryView *m_view;
    QLineEdit *m_filter;
    QCheckBox *m_hideDeveloper;
    QPushButton *m_save;
    QTimer m_filterDelay; // typing: the filter applies once the keys rest a moment
    QPointer<QFileDialog> m_dialog;
};

} // namespace quor
