/*
 * Builds a bar with a word-wrapped text and one button, and switches it between two states. It
 * starts hidden; showUnset() and showPractice() each set the text and the button's visibility
 * before showing the bar, so either may follow the other. A click is only passed on as
 * practiceRequested(), and the bar itself starts nothing.
 */
#include "FirstRunBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace quor {

FirstRunBanner::FirstRunBanner(QWidget *parent)
    : QFrame(parent)
    , m_text(new QLabel(this))
    , m_button(new QPushButton(QStringLiteral("Учебная игра"), this))
{
    setObjectName(QStringLiteral("FirstRunBanner"));
    setFrameShape(QFrame::StyledPanel);
    // The selector names this one object, so the border and background do not spread to the label,
    // which is itself a QFrame.
    setStyleSheet(
        QStringLiteral("#FirstRunBanner { background: #fff6cc; border: 1px solid #d8c27a; }"));
    m_text->setObjectName(QStringLiteral("FirstRunBannerText"));
    m_text->setTextFormat(Qt::PlainText); // the practice game's address is shown as it is
    m_text->setWordWrap(true);
    m_button->setObjectName(QStringLiteral("PracticeGameButton"));
    m_button->setToolTip(QStringLiteral("Запустить учебную игру на этом компьютере и сразу "
                                        "начать в ней играть ботом. Настройки не меняются."));
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(8, 4, 8, 4);
    row->addWidget(m_text, 1);
    row->addWidget(m_button, 0, Qt::AlignVCenter);
    connect(m_button, &QPushButton::clicked, this, &FirstRunBanner::practiceRequested);
    // An explicit hide keeps the bar out of sight when its parent is shown.
    hide();
}

QString FirstRunBanner::unsetText()
{
    return QStringLiteral(
        "Первый запуск: боту нужны адреса игры. Впишите три адреса (игра, сайт разработчика, "
        "страница партнёра) на странице «Общие» › «Сервер», e-mail и пароль — в группе "
        "«Автологин», и нажмите «Сохранить изменения». Посмотреть, как бот играет, можно "
        "сразу: кнопка «Учебная игра».");
}

QString FirstRunBanner::practiceText(const QString &base, const QString &email)
{
    // Both values go into one arg() call, so a "%2" inside the address stays as it is.
    return QStringLiteral(
        "Учебная игра: бот сам играет на учебном сервере этого компьютера (%1, учётная запись "
        "%2) — смотрите вкладки «Обзор» и «История». Ваши настройки не меняются. «Стоп» "
        "останавливает бота, «Старт» запускает снова; учебная игра закроется вместе с "
        "программой.")
        .arg(base, email);
}

void FirstRunBanner::showUnset()
{
    m_text->setText(unsetText());
    // Needed after showPractice(), which hides the button.
    m_button->show();
    show();
}

void FirstRunBanner::showPractice(const QString &base, const QString &email)
{
    m_text->setText(practiceText(base, email));
    m_button->hide();
    show();
}

} // namespace quor
