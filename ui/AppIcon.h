#pragma once

#include <QIcon>

namespace quor {

// The application's icon (window, taskbar, tray): the product's initial in red on the
// grey of its name plate, drawn at the usual sizes.
QIcon appIcon();

} // namespace quor
