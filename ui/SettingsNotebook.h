#pragma once

#include "NotebookLayout.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QDateTime;
class QFileDialog;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace quor {

// The page "Настройки": the notebook of option pages built from the layout table, and the
// bottom bar with "Проверить наличие обновлений" and "Сохранить изменения". Any change of
// an option's control — by the user or in code — enables the save button; markSaved()
// disables it. The notebook knows no option: loading and saving bind its controls to
// the options by object name.
class SettingsNotebook : public QWidget {
    Q_OBJECT
public:
    explicit SettingsNotebook(QWidget *parent = nullptr);

    QTabWidget *pages() const { return m_pages; }
    // The pages' captions, beside them, which select the page.
    QListWidget *pageList() const { return m_pageList; }
    QPushButton *saveButton() const { return m_save; }

    // The control with this object name, or nullptr.
    QWidget *control(const QString &name) const { return m_controls.value(name); }
    // Shows the page of the control with this object name and selects and focuses it (a
    // text box's whole text), so the person sees which value a message is about.
    void showControl(const QString &name);
    // The object names of the controls of options, in layout order (the parrot's too).
    const QStringList &optionControlNames() const { return m_optionNames; }

    bool hasUnsavedChanges() const;
    // Marks the settings as changed: through the change handler when one is set (the
    // settings store then enables the button), else by enabling the button here.
    void markChanged();
    void markSaved();
    void setSaveEnabled(bool enabled);
    void setChangeHandler(std::function<void()> handler) { m_changeHandler = std::move(handler); }

    // The help texts that the main window's creation puts into the notebook's labels.
    void putHelpTexts();

    // The "добавить" buttons: the text of the field as the first line of the list, with the
    // date and time 200 minutes before now; a text with "=" is refused with a message.
    // Returns false when refused.
    bool addToBlackList(const QString &listName, const QString &text, const QDateTime &now);
    // How the entries of the dated lists carry their date and time: the settings' format
    // once set (the one the list cleaning reads back), the locale's short one before.
    QString listDateTime(const QDateTime &when) const;
    void setListDateTimeFormat(std::function<QString(const QDateTime &)> format)
    {
        m_listDateTime = std::move(format);
    }
    // The audio file's dialog (the button "открыть") while it is open, else null.
    QFileDialog *audioFileDialog() const;

signals:
    // An option's control changed (by the user or in code); name is its object name.
    void controlEdited(const QString &name);
    void saveRequested();
    void checkUpdatesRequested();
    void testPopupRequested();
    void testAudioRequested();
    void audioFileChosen(const QString &path);
    void messageRequested(const QString &text);

private:
    void track(const QString &name);
    void wireButtons();
    void chooseAudioFile();

    QTabWidget *m_pages;
    QListWidget *m_pageList;
    QPushButton *m_updates;
    QPushButton *m_save;
    QHash<QString, QWidget *> m_controls;
    QStringList m_optionNames;
    std::function<void()> m_changeHandler;
    std::function<QString(const QDateTime &)> m_listDateTime;
    QPointer<QFileDialog> m_audioDialog;
};

} // namespace quor
