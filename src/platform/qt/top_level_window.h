#pragma once
// Inside the Qt back half: the toolkit window behind a platform::Window.

#include <QCloseEvent>
#include <QMainWindow>
#include <QSize>
#include <functional>

namespace platform::qt {

class TopLevelWindow : public QMainWindow {
    Q_OBJECT

  public:
    TopLevelWindow(QSize innerSize, bool fixedSize);

    // The user asked to close the window (its close box); the event is always
    // refused here, the handler decides what happens.
    std::function<void()> onCloseRequest;

    // Gives the window its starting size (inner area plus menu bar) until it has
    // been shown; from then on the user's size stands.
    void ApplyStartingSize();
    void MarkShown() { shown_ = true; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    int MenuBarHeight() const;

    QSize innerSize_;
    bool fixedSize_;
    bool shown_ = false;
};

}  // namespace platform::qt
