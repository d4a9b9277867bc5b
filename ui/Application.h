#pragma once

#include "PageView.h"

#include <QObject>

#include <memory>

namespace quor {

class AudioPlayer;
class MainWindow;
class PopupWindow;
class WindowOperator;

// The program with its window: creates the main window, the popup and the player, loads
// the settings, opens the pages and wires the window's commands.
class Application : public QObject {
    Q_OBJECT
public:
    explicit Application(PageViewFactory views = makeWebPageView, QObject *parent = nullptr);
    ~Application() override;

    // The start-up, in order; shows the window maximised unless `show` is false (tests).
    void start(bool show = true);

    MainWindow &window() const { return *m_window; }
    PopupWindow &popup() const { return *m_popup; }
    AudioPlayer &audio() const { return *m_audio; }
    WindowOperator &windowOperator() const { return *m_operator; }

private:
    void wireNotebook();
    void quit();

    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<PopupWindow> m_popup;
    std::unique_ptr<AudioPlayer> m_audio;
    std::unique_ptr<WindowOperator> m_operator;
};

} // namespace quor
