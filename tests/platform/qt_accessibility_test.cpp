// What assistive technology reads and hears: labels by their caption, with
// every change told, and a dialog announced when it opens.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QLabel>
#include <QMainWindow>
#include <vector>

#include "platform/controls.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"

namespace {

using platform::Rect;
using platform::Window;
using platform::WindowStyle;

struct Heard {
    QObject* object;
    QAccessible::Event type;
    QString text;  // what a text change left
    bool operator==(const Heard&) const = default;
};

// Every accessibility event of the toolkit while it lives.
class Listener {
  public:
    Listener() {
        current = this;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QString text;
            if (event->type() == QAccessible::TextUpdated) {
                text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            }
            current->heard.push_back({event->object(), event->type(), text});
        });
    }
    ~Listener() {
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    std::vector<Heard> Of(QObject* object) const {
        std::vector<Heard> of;
        for (const Heard& h : heard) {
            if (h.object == object) {
                of.push_back(h);
            }
        }
        return of;
    }
    std::vector<Heard> heard;

  private:
    static inline Listener* current = nullptr;
};

class QtAccessibility : public ::testing::Test {
  protected:
    Window window{WindowStyle::Main, 442, 413, "Crumbsweep"};
};

// Events are told only while a screen reader can listen: on a desktop with an
// accessibility bus (ctest runs these cases again in one of their own).
class QtAccessibilityEvents : public QtAccessibility {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == "offscreen") {
            GTEST_SKIP() << "no accessibility bus on the offscreen platform";
        }
        QElapsedTimer waited;
        waited.start();
        while (!QAccessible::isActive() && waited.elapsed() < 5000) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        }
        if (!QAccessible::isActive()) {
            GTEST_SKIP() << "no accessibility bus";
        }
    }
};

TEST_F(QtAccessibility, ALabelIsReadByItsCaptionAsNameAndText) {
    platform::Label percent(window, Rect{56, 16, 89, 17}, "38%", platform::Alignment::Center);
    percent.SetAccessibleName("Percent complete");  // describes it, never hides the caption
    QAccessibleInterface* label =
        QAccessible::queryAccessibleInterface(percent.Widget().As<QLabel>());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->role(), QAccessible::StaticText);
    EXPECT_EQ(label->text(QAccessible::Name), "38%");
    EXPECT_EQ(label->text(QAccessible::Description), "Percent complete");
    QAccessibleTextInterface* text = label->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text(0, text->characterCount()), "38%");
    EXPECT_EQ(text->text(1, -1), "8%");
    EXPECT_EQ(text->text(2, 99), "%");
}

TEST_F(QtAccessibilityEvents, EveryChangeOfACaptionIsToldAndNoRepeat) {
    platform::Label percent(window, Rect{56, 16, 89, 17}, "", platform::Alignment::Center);
    platform::Label count(window, Rect{248, 392, 177, 17}, "", platform::Alignment::Right);
    QObject* percentWidget = percent.Widget().As<QLabel>();
    Listener listener;

    percent.SetCaption("0%");
    percent.SetCaption("12%");
    percent.SetCaption("12%");  // unchanged: nothing to tell
    count.SetCaption("Cookie(s) found.");

    const std::vector<Heard> heard = listener.Of(percentWidget);
    const std::vector<Heard> expected = {
        {percentWidget, QAccessible::NameChanged, ""},
        {percentWidget, QAccessible::TextUpdated, "0%"},
        {percentWidget, QAccessible::NameChanged, ""},
        {percentWidget, QAccessible::TextUpdated, "12%"},
    };
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected);
    EXPECT_EQ(listener.Of(count.Widget().As<QLabel>()).size(), 2u);
}

TEST_F(QtAccessibilityEvents, AnOwnedWindowIsADialogAnnouncedWhenItOpensAndCloses) {
    Window dialog(WindowStyle::FixedDialog, 203, 88, "Searching this drive");
    dialog.SetOwner(window);
    QMainWindow* top = dialog.ChildArea().As<QMainWindow>();
    EXPECT_EQ(QAccessible::queryAccessibleInterface(top)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(top)->text(QAccessible::Name),
              "Searching this drive");
    window.Show();
    Listener listener;

    dialog.Show();
    dialog.Hide();
    dialog.Hide();  // already hidden: nothing more

    std::vector<QAccessible::Event> told;
    for (const Heard& h : listener.Of(top)) {
        if (h.type == QAccessible::DialogStart || h.type == QAccessible::DialogEnd) {
            told.push_back(h.type);
        }
    }
    EXPECT_EQ(told,
              (std::vector<QAccessible::Event>{QAccessible::DialogStart, QAccessible::DialogEnd}));
    EXPECT_EQ(top->parentWidget(), window.ChildArea().As<QMainWindow>()) << "kept above its owner";
}

}  // namespace
