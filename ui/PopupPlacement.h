#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quor {

// Where the popup appears and where it comes to rest: it slides `travel` pixels from
// `start` to `end` (or appears at `end` when the two are equal).
struct PopupPath {
    QPoint start;
    QPoint end;
    bool operator==(const PopupPath &) const = default;
};

// The main window the popup must keep clear of, in global coordinates: its frame (with the
// desktop's title bar and borders), its inner area, and its buttons. An empty frame: no
// window in sight (hidden in the tray, or none).
struct AvoidedWindow {
    QRect frame;
    QRect client;
    QList<QRect> buttons;
};

// The popup's place, so that it never lies over a control of the main window (two clicks
// meant for «Сохранить изменения» must not land on it):
// - no window in sight: the bottom right corner of the first work area, rising from its
//   bottom edge (above a bottom taskbar);
// - else the first corner of a work area (the window's screen first; bottom right, bottom
//   left, top right, top left) where the popup and its slide stay off the window's frame:
//   rising from the bottom edge, or coming down from the top edge;
// - else (the window covers every corner, as when maximised) inside the window's inner
//   area, shown in place without a slide, at the first corner (top right, bottom right,
//   top left, bottom left) or else the first place found row by row from the top right
//   that covers none of its buttons; the title bar and borders are outside the inner area.
// `areas` are the screens' work areas, the window's screen first; never empty.
PopupPath placePopup(
    QSize size, int travel, const QList<QRect> &areas, const AvoidedWindow &window);

} // namespace quor
