/*
 * Shows a short text in a small top-most window that slides into place, waits and hides itself.
 * showText() fixes the path once, through path() and placePopup(), then starts the rise timer;
 * riseTick() moves the window step by step and hands over to the stay timer, whose tick hides it.
 * showText() stops both timers first, so a new text is not hidden early by the stay of the one
 * before. The pointer over the window changes its opacity, not the timers.
 */
#include "PopupWindow.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTabBar>

namespace quor {

namespace {
constexpr int kBandHeight = 28;
constexpr int kLabelTop = 29; // the label covers the window less 29 px on top, 1 px elsewhere

QString withLineBreaks(QString text)
{
    // The pairs go first: "a\r\nb" becomes "a\nb", whereas replacing the single "\r" first would
    // leave an empty line between the two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
} // namespace

PopupWindow::PopupWindow()
    : QWidget(nullptr,
        Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
            | Qt::WindowDoesNotAcceptFocus)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("TPopupMsg"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFixedSize(kWidth, kHeight);
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSize(8);
    setFont(font);

    m_label->setObjectName(QStringLiteral("PopupText"));
    m_label->setGeometry(1, kLabelTop, kWidth - 2, kHeight - kLabelTop - 1);
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_label->setWordWrap(false);
    // Presses on the text go to the window itself, whose mousePressEvent() hides the popup.
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);

    m_riseTimer.setInterval(1);
    connect(&m_riseTimer, &QTimer::timeout, this, &PopupWindow::riseTick);
    m_stayTimer.setSingleShot(true);
    connect(&m_stayTimer, &QTimer::timeout, this, &PopupWindow::stayTick);
    setWindowOpacity(m_startAlpha / 255.0);
}

void PopupWindow::setStartAlpha(int alpha)
{
    m_startAlpha = alpha;
    setWindowOpacity(alpha / 255.0);
}

void PopupWindow::setHoverAlpha(int alpha)
{
    m_hoverAlpha = alpha;
}

void PopupWindow::setStaySeconds(int seconds)
{
    // Read when a rise ends, so a change made during a stay counts from the next showing.
    m_staySeconds = seconds;
}

PopupPath PopupWindow::path() const
{
    QWidget *avoided = m_avoided.data();
    const bool inSight = avoided && avoided->isVisible() && !avoided->isMinimized();
    QList<QRect> areas;
    // The window's own screen, or else the primary one, leads the list, and the loop below skips
    // it so that its area is not added twice; placePopup() relies on this order.
    QScreen *own = inSight ? avoided->screen() : QGuiApplication::primaryScreen();
    if (own)
        areas << own->availableGeometry();
    for (QScreen *screen : QGuiApplication::screens())
        if (screen != own)
            areas << screen->availableGeometry();
    // placePopup() needs at least one area, even when Qt reports no screen.
    if (areas.isEmpty())
        areas << QRect(0, 0, 1024, 768);

    AvoidedWindow window;
    if (inSight) {
        window.frame = avoided->frameGeometry();
        window.client = QRect(avoided->mapToGlobal(QPoint(0, 0)), avoided->size());
        const auto add = [&window](const QWidget *control) {
            // The part in sight: a scrolled page's button may lie outside its view.
            const QRect seen
                = control->isVisible() ? control->visibleRegion().boundingRect() : QRect();
            if (!seen.isEmpty())
                window.buttons << QRect(control->mapToGlobal(seen.topLeft()), seen.size());
        };
        for (const QAbstractButton *button : avoided->findChildren<QAbstractButton *>())
            add(button);
        for (const QTabBar *tabs : avoided->findChildren<QTabBar *>())
            add(tabs);
    }
    return placePopup(size(), kTravel, areas, window);
}

void PopupWindow::showText(const QString &text)
{
    m_riseTimer.stop();
    m_stayTimer.stop();
    m_path = path();
    move(m_path.start);
    m_label->setText(withLineBreaks(text));
    show();
    raise();
    m_risen = 0;
    m_riseTimer.start();
}

// With kStep 3 and kHeight 100, 34 ticks take the offset from 3 to 102 pixels, which is exactly
// kTravel; the 35th finds m_risen at 102 and ends the rise. A path without a slide counts the same
// ticks in place.
void PopupWindow::riseTick()
{
    if (m_risen < kHeight) {
        // From the path's start, not from where the popup is: a window manager that
        // moved it when it was mapped does not shift where it comes to rest.
        const int dy = m_path.end.y() - m_path.start.y();
        m_risen += kStep;
        move(m_path.start + QPoint(0, dy < 0 ? -m_risen : dy > 0 ? m_risen : 0));
        return;
    }
    m_riseTimer.stop();
    m_risen = 0;
    // A stay of 0 seconds: no interval, the popup stays until it is clicked or replaced.
    if (m_staySeconds > 0)
        m_stayTimer.start(m_staySeconds * 1000);
}

void PopupWindow::stayTick()
{
    m_stayTimer.stop();
    hide();
}

void PopupWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xE4, 0xF5, 0xDA));
    painter.fillRect(QRect(0, 0, width(), kBandHeight), QColor(0x9A, 0x9A, 0x9A));
    painter.setPen(QColor(0xC8, 0x10, 0x10));
    QFont title = font();
    title.setBold(true);
    title.setPointSize(11);
    painter.setFont(title);
    painter.drawText(QRect(8, 0, width() - 16, kBandHeight), Qt::AlignVCenter | Qt::AlignLeft,
        QStringLiteral("Quor"));
    painter.setPen(QColor(0x70, 0x70, 0x70));
    // The outline reaches one pixel past the rectangle's width and height, so the rectangle is
    // made one smaller to keep the right and bottom edges inside the window.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void PopupWindow::mousePressEvent(QMouseEvent *)
{
    hide(); // the timers go on; their ticks find the popup hidden
}

void PopupWindow::enterEvent(QEnterEvent *)
{
    setWindowOpacity(m_hoverAlpha / 255.0);
}

void PopupWindow::leaveEvent(QEvent *)
{
    setWindowOpacity(m_startAlpha / 255.0);
}

} // namespace quor
