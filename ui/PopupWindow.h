#pragma once

#include "PopupPlacement.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace quor {

// The small notice that slides in at a corner of a screen's work area, stays a while and
// hides itself. Owned by no window, so it stays while the main window is in the tray;
// frameless, top-most, never in the taskbar, never takes the focus. It keeps clear of the
// main window (placePopup): off its frame where a corner allows, else over no button of it.
//
// States: hidden → rising (rise timer) → staying (stay timer) → hidden. show() in any
// state starts again from the bottom with the new text; a click hides it at once.
class PopupWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 100;
    static constexpr int kStep = kHeight / 30; // pixels per rise tick
    static constexpr int kTravel = (kHeight + kStep - 1) / kStep * kStep; // the whole slide

    PopupWindow();

    void showText(const QString &text);
    // The window the popup must not cover (its frame, else its buttons), while it is shown.
    void keepClearOf(QWidget *window) { m_avoided = window; }

    // Opacities 0..255 (255 is opaque) and the stay in seconds (0: stay until clicked).
    void setStartAlpha(int alpha);
    void setHoverAlpha(int alpha);
    void setStaySeconds(int seconds);
    int staySeconds() const { return m_staySeconds; }

    QString text() const { return m_label->text(); }
    bool isRising() const { return m_riseTimer.isActive(); }
    bool isStaying() const { return m_stayTimer.isActive(); }
    int risen() const { return m_risen; }
    // The stay timer's interval once the rise has ended (milliseconds).
    int stayInterval() const { return m_stayTimer.interval(); }

    // For tests: one tick of each timer, without waiting for it.
    void riseTick();
    void stayTick();
    // The rise timer's interval (1 ms, as fast as the platform allows).
    void setRiseInterval(int ms) { m_riseTimer.setInterval(ms); }

    // Where the slide starts and ends, for the screens and the window as they are now.
    // Without a window in sight: right edge of the work area less the width and 2 pixels,
    // top edge on the bottom of the work area (above a bottom taskbar), rising.
    PopupPath path() const;
    QPoint startPosition() const { return path().start; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    QLabel *m_label;
    QTimer m_riseTimer;
    QTimer m_stayTimer;
    QPointer<QWidget> m_avoided;
    PopupPath m_path;
    int m_risen = 0;
    int m_staySeconds = 10;
    int m_startAlpha = 190;
    int m_hoverAlpha = 255;
};

} // namespace quor
