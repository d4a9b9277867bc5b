#pragma once

#include <QFrame>

class QLabel;
class QPushButton;

namespace quor {

// The bar under the command strip while the program cannot play yet or plays the
// practice game: on a first run (the "[Server]" addresses still their placeholders) it
// says what to fill in and where, and offers «Учебная игра»; in the practice mode it says
// what is being played and that the settings stay as they are. Hidden otherwise.
class FirstRunBanner : public QFrame {
    Q_OBJECT
public:
    explicit FirstRunBanner(QWidget *parent = nullptr);

    // The first run: what to fill in, and the practice game's button.
    void showUnset();
    // The practice mode at `base` (its address), the demo account's e-mail `email`.
    void showPractice(const QString &base, const QString &email);

    static QString unsetText();
    static QString practiceText(const QString &base, const QString &email);

    QLabel *text() const { return m_text; }
    QPushButton *practiceButton() const { return m_button; }

signals:
    void practiceRequested();

private:
    QLabel *m_text;
    QPushButton *m_button;
};

} // namespace quor
