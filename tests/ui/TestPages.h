#pragma once

#include "Application.h"
#include "PageView.h"

#include <QTemporaryDir>

#include <memory>

namespace quor::test {

// Page views without a browser, so that window tests start no web engine.
inline PageViewFactory blankPages()
{
    return [](int, QWidget *parent) { return std::make_unique<BlankPageView>(parent); };
}

// The application with blank pages, its settings file and key in a temporary folder.
struct TestApp {
    QTemporaryDir dir;
    QString iniPath = dir.filePath(QStringLiteral("Quor.ini"));
    Application app { Application::Setup { blankPages(), iniPath,
        dir.filePath(QStringLiteral("key")), QString(), QString(), dir.path() } };
};

} // namespace quor::test
