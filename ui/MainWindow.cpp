#include "MainWindow.h"

namespace quor {

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setWindowTitle(QStringLiteral("Quor 4.8"));
}

} // namespace quor
