/*
 * Picks where a popup slides in so that it keeps clear of a given window, or failing that of the
 * window's buttons. placePopup first tries the corners of the work areas, testing the whole slide
 * and not just the resting place, and turns to spots inside the window when no corner is free.
 * There the popup doesn't move, so start and end are the same.
 */
#include "PopupPlacement.h"

namespace quor {

namespace {

constexpr int kMargin = 2; // from the work area's or the inner area's edge
constexpr int kScanStep = 8;

QRect swept(const PopupPath &path, QSize size)
{
    return QRect(path.start, size).united(QRect(path.end, size));
}

bool coversAButton(const QRect &rect, const QList<QRect> &buttons)
{
    for (const QRect &button : buttons)
        if (rect.intersects(button))
            return true;
    return false;
}

PopupPath bottomRight(const QRect &area, QSize size, int travel)
{
    // In a 1024 by 768 area at (0, 0) a 200 by 100 popup travelling 100 goes from (822, 768), just
    // below the edge, up to (822, 668).
    const QPoint start(area.x() + area.width() - size.width() - kMargin, area.y() + area.height());
    return { start, start - QPoint(0, travel) };
}

} // namespace

PopupPath placePopup(QSize size, int travel, const QList<QRect> &areas, const AvoidedWindow &window)
{
    const QRect first = areas.isEmpty() ? QRect(0, 0, 1024, 768) : areas.first();
    if (window.frame.isEmpty())
        return bottomRight(first, size, travel);

    // Off the window: a corner of a work area.
    for (const QRect &area : areas) {
        const int right = area.x() + area.width() - size.width() - kMargin;
        const int left = area.x() + kMargin;
        const int bottom = area.y() + area.height();
        const int top = area.y() + kMargin;
        const PopupPath corners[] = {
            bottomRight(area, size, travel),
            { QPoint(left, bottom), QPoint(left, bottom - travel) },
            { QPoint(right, top - travel), QPoint(right, top) },
            { QPoint(left, top - travel), QPoint(left, top) },
        };
        for (const PopupPath &path : corners)
            if (!swept(path, size).intersects(window.frame))
                return path;
    }

    // Over the window: where none of its buttons is, inside its inner area.
    QRect inner = window.client.intersected(first);
    // When the popup and its margins don't fit, as with a window outside the first area, that
    // whole area is searched instead.
    if (inner.width() < size.width() + 2 * kMargin || inner.height() < size.height() + 2 * kMargin)
        inner = first;
    const int right = inner.x() + inner.width() - size.width() - kMargin;
    const int left = inner.x() + kMargin;
    const int bottom = inner.y() + inner.height() - size.height() - kMargin;
    const int top = inner.y() + kMargin;
    const QPoint corners[] = { { right, top }, { right, bottom }, { left, top }, { left, bottom } };
    for (const QPoint &corner : corners)
        if (!coversAButton(QRect(corner, size), window.buttons))
            return { corner, corner };
    // Goes down from the top, each row from right to left, so the free spot nearest the top wins.
    for (int y = top; y <= bottom; y += kScanStep)
        for (int x = right; x >= left; x -= kScanStep)
            if (!coversAButton(QRect(QPoint(x, y), size), window.buttons))
                return { QPoint(x, y), QPoint(x, y) };
    // No spot tried was free of buttons: the top right corner is taken all the same.
    return { QPoint(right, top), QPoint(right, top) };
}

} // namespace quor
