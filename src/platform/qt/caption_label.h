#pragma once
// Inside the Qt back half: the widget behind a platform::Label, and the
// interface through which assistive technology reads it.

#include <QLabel>

namespace platform::qt {

// A label showing a plain caption. Screen readers read the caption both as
// its name and as its text, and hear of every change to it.
class CaptionLabel : public QLabel {
    Q_OBJECT

  public:
    explicit CaptionLabel(QWidget* parent);

    // Shows caption and tells assistive technology when it changed.
    void SetCaption(const QString& caption);

    // A blanked label stays in its place but draws nothing, and assistive
    // technology finds it hidden; it is not told of the change.
    void SetBlanked(bool blanked);
    bool Blanked() const { return blanked_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    bool blanked_ = false;
};

// Makes the toolkit's accessibility use the interfaces of this back half
// (labels read by their caption, dialogs announced as dialogs). Safe to call
// more than once.
void UseOwnAccessibleInterfaces();

}  // namespace platform::qt
