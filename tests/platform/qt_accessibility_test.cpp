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

// One recorded event. The object pointer serves for identity alone, and the defaulted comparison
// lets whole vectors of events be compared.
struct Heard {
    QObject* object;
    QAccessible::Event type;
    QString text;  // what a text change left
    bool operator==(const Heard&) const = default;
};

// Every accessibility event of the toolkit while it lives.
class Listener {
  public:
    // The toolkit takes a plain function pointer, so the lambda can capture nothing and reaches
    // its listener through the static pointer. That pointer is set before the handler goes in.
    // Just one listener may live at a time, since a second would take over the pointer and clear
    // it when it ends.
    Listener() {
        current = this;
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            QString text;
            if (event->type() == QAccessible::TextUpdated) {
                // The event's type guarantees the cast. The text is copied out now because the
                // event need not outlive this call.
                text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
            }
            current->heard.push_back({event->object(), event->type(), text});
        });
    }
    ~Listener() {
        // The handler goes first; in the other order an event in between would be recorded through
        // a null pointer.
        QAccessible::installUpdateHandler(nullptr);
        current = nullptr;
    }
    // Copies out one object's events in the order they were told, so events of other widgets
    // cannot disturb a comparison.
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
    // As a fixture member the window outlives the controls that the test bodies declare as locals,
    // so they are destroyed before the window they sit on.
    Window window{WindowStyle::Main, 442, 413, "Crumbsweep"};
};

// Events are told only while a screen reader can listen: on a desktop with an
// accessibility bus (ctest runs these cases again in one of their own).
class QtAccessibilityEvents : public QtAccessibility {
  protected:
    void SetUp() override {
        // Skipping here keeps the test body from running and saves the wait of up to five seconds
        // below.
        if (QGuiApplication::platformName() == "offscreen") {
            GTEST_SKIP() << "no accessibility bus on the offscreen platform";
        }
        QElapsedTimer waited;
        waited.start();
        // Events are processed while waiting, so that an activation arriving through the event
        // loop can take effect. The limit of 5000 ms keeps a desktop without a screen reader from
        // holding up the run.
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
    // An end of -1 means up to the end of the text, and an end past it is cut back: in "38%",
    // offset 1 gives "8%" and offset 2 gives "%".
    EXPECT_EQ(text->text(1, -1), "8%");
    EXPECT_EQ(text->text(2, 99), "%");
}

TEST_F(QtAccessibilityEvents, EveryChangeOfACaptionIsToldAndNoRepeat) {
    platform::Label percent(window, Rect{56, 16, 89, 17}, "", platform::Alignment::Center);
    platform::Label count(window, Rect{248, 392, 177, 17}, "", platform::Alignment::Right);
    QObject* percentWidget = percent.Widget().As<QLabel>();
    // Created after both labels, so that nothing told during their construction is counted.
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
    // The sizes are compared separately because the comparison below reports just true or false;
    // on a failure this one shows how many events came.
    EXPECT_EQ(heard.size(), expected.size());
    EXPECT_TRUE(heard == expected);
    // The second label had one change, told as the same pair of events: the name, then the text.
    EXPECT_EQ(listener.Of(count.Widget().As<QLabel>()).size(), 2u);
}

TEST_F(QtAccessibilityEvents, AnOwnedWindowIsADialogAnnouncedWhenItOpensAndCloses) {
    Window dialog(WindowStyle::FixedDialog, 203, 88, "Searching this drive");
    dialog.SetOwner(window);
    QMainWindow* top = dialog.ChildArea().As<QMainWindow>();
    // The role is asked before the window is shown: having an owner is enough to make it a dialog.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(top)->role(), QAccessible::Dialog);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(top)->text(QAccessible::Name),
              "Searching this drive");
    window.Show();
    Listener listener;

    dialog.Show();
    dialog.Hide();
    dialog.Hide();  // already hidden: nothing more

    std::vector<QAccessible::Event> told;
    // Other kinds of event told about the window are left out, so the test fixes just the start
    // and end and their order.
    for (const Heard& h : listener.Of(top)) {
        if (h.type == QAccessible::DialogStart || h.type == QAccessible::DialogEnd) {
            told.push_back(h.type);
        }
    }
    EXPECT_EQ(told,
              (std::vector<QAccessible::Event>{QAccessible::DialogStart, QAccessible::DialogEnd}));
    EXPECT_EQ(top->parentWidget(), window.ChildArea().As<QMainWindow>()) << "kept above its owner";
}

// The first-run hint blinks: it is announced when it comes on screen, and not
// at every blink; asked, a screen reader still finds it shown or hidden.
TEST_F(QtAccessibilityEvents, ABlinkingLabelIsAnnouncedOnce) {
    platform::Frame panel(window, Rect{8, 0, 425, 81});
    // The hint starts hidden, so the SetVisible(true) below is a real change and yields the one
    // announcement expected.
    platform::Label hint(panel, Rect{8, 16, 137, 17}, "Start the search here",
                         platform::Alignment::Left, false);
    window.Show();
    QObject* hintWidget = hint.Widget().As<QLabel>();
    Listener listener;

    hint.SetVisible(true);
    std::vector<bool> askedShowing;
    for (int blink = 0; blink < 6; ++blink) {
        // The hint is on when the loop begins, so the first pass hides it and the second shows it.
        // Six passes are an even number and leave it on, as checked after the loop.
        hint.SetVisibleUnannounced(!hint.Visible());
        askedShowing.push_back(
            !QAccessible::queryAccessibleInterface(hintWidget)->state().invisible);
    }

    std::vector<QAccessible::Event> told;
    for (const Heard& h : listener.Of(hintWidget)) {
        if (h.type == QAccessible::ObjectShow || h.type == QAccessible::ObjectHide) {
            told.push_back(h.type);
        }
    }
    EXPECT_EQ(told, std::vector<QAccessible::Event>{QAccessible::ObjectShow});
    EXPECT_EQ(askedShowing, (std::vector<bool>{false, true, false, true, false, true}));
    EXPECT_TRUE(hint.Visible());

    hint.SetVisibleUnannounced(false);
    // Visible() is already false at this point, yet the widget itself still has to be hidden.
    // SetVisible therefore cannot return early on the strength of Visible() alone.
    hint.SetVisible(false);  // the hint ends: hidden for good
    EXPECT_TRUE(hint.Widget().As<QLabel>()->isHidden());
}

// Without a screen reader the model and the screen still agree.
TEST_F(QtAccessibility, ABlinkingLabelKeepsItsPlaceAndDrawsNothingWhileHidden) {
    platform::Label hint(window, Rect{8, 16, 137, 17}, "Start the search here");
    window.Show();
    hint.SetVisibleUnannounced(false);
    EXPECT_FALSE(hint.Visible());
    // The model says hidden while the widget stays unhidden in Qt's sense. This is what tells a
    // blink from SetVisible(false), which hides the widget itself.
    EXPECT_FALSE(hint.Widget().As<QLabel>()->isHidden());
    hint.SetVisibleUnannounced(true);
    EXPECT_TRUE(hint.Visible());
    hint.SetVisible(false);
    EXPECT_TRUE(hint.Widget().As<QLabel>()->isHidden());
    hint.SetVisible(true);
    // After a blink off, a blink on and a real hide, showing the label again must leave no trace
    // of invisibility for a screen reader.
    EXPECT_FALSE(
        QAccessible::queryAccessibleInterface(hint.Widget().As<QLabel>())->state().invisible);
}

}  // namespace
