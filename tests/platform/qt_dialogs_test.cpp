// Message boxes and the input box: the seam, and the real boxes behind it.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "platform/dialogs.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"
#include "support/dialog_script.h"

namespace {

using platform::Answer;
using platform::Buttons;

// Acts on the box of type Box once it is open (in its own event loop).
template <class Box>
void WhenOpen(std::function<void(Box&)> act) {
    // The zero timer fires only when an event loop runs, and that is the box's own loop inside the
    // blocking MsgBox or InputBox call. So WhenOpen has to come before the call that opens the
    // box.
    QTimer::singleShot(0, [act] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            // Hidden widgets of the same type are passed over, and the return after the first
            // match keeps the failure below for the case where none was found.
            if (auto* box = qobject_cast<Box*>(widget); box != nullptr && box->isVisible()) {
                act(*box);
                return;
            }
        }
        // Nothing is closed on this path, so a box that opens later would stay open and keep its
        // caller waiting.
        ADD_FAILURE() << "no box is open";
    });
}

TEST(QtDialogs, WithAHandlerEveryBoxGoesToIt) {
    testing_support::DialogScript script;
    // The expectations stand in the order of the calls below: the message first, then the input.
    script.ExpectMessage("Reset?", Buttons::YesNo, testing_support::kDefaultTitle, Answer::Yes)
        .ExpectInput("Minutes between cuts:", "Crumbsweep", "0", "15");
    // The call gives no title, yet it has to match the script's kDefaultTitle.
    EXPECT_EQ(platform::MsgBox("Reset?", Buttons::YesNo, std::nullopt), Answer::Yes);
    EXPECT_EQ(platform::InputBox("Minutes between cuts:", "Crumbsweep", "0"), "15");
}

TEST(QtDialogs, AMessageBoxShowsItsTitleLinesAndButtons) {
    struct Case {
        std::optional<std::string> title;
        QString shownTitle;
    };
    // The last title holds the single byte 0xE9, which is not valid UTF-8 by itself; it still has
    // to appear as the one character é.
    for (const Case& c : {Case{std::string("Crumbsweep"), "Crumbsweep"},
                          Case{std::nullopt, "Crumbsweep"},  // the application's default
                          Case{std::string("Caf\xE9"), QString::fromLatin1("Caf\xE9")}}) {
        // Capturing c by reference works because MsgBox below does not return before this has run
        // and closed the box.
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            EXPECT_EQ(box.windowTitle(), c.shownTitle);
            // Each \r of the message becomes a line break: the two spaces before the first one
            // stay, and \r\r leaves an empty line before "End".
            EXPECT_EQ(box.text(), "3 found.  \nAre you sure?\n\nEnd");
            EXPECT_EQ(box.icon(), QMessageBox::NoIcon);
            EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
            box.button(QMessageBox::No)->click();
        });
        EXPECT_EQ(platform::MsgBox("3 found.  \rAre you sure?\r\rEnd", Buttons::YesNo, c.title),
                  Answer::No);
    }

    WhenOpen<QMessageBox>([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(platform::MsgBox("Sure?", Buttons::YesNo, std::nullopt), Answer::Yes);

    // With Ok as the only button, dismissing the box still counts as Ok, so callers need no
    // separate answer for it.
    WhenOpen<QMessageBox>([](QMessageBox& box) {
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        box.reject();  // Escape or the close box
    });
    EXPECT_EQ(platform::MsgBox("Done.", Buttons::Ok, std::nullopt), Answer::Ok);

    // The same dismissal of a question counts as No, so closing the box never agrees to anything.
    WhenOpen<QMessageBox>([](QMessageBox& box) { box.reject(); });
    EXPECT_EQ(platform::MsgBox("Sure?", Buttons::YesNo, std::nullopt), Answer::No);
}

TEST(QtDialogs, AQuestionPressesItsDefaultButtonOnReturn) {
    struct Case {
        Answer defaultButton;
        QMessageBox::StandardButton shown;
    };
    for (const Case& c : {Case{Answer::Yes, QMessageBox::Yes}, Case{Answer::No, QMessageBox::No}}) {
        WhenOpen<QMessageBox>([&](QMessageBox& box) {
            // The cast gives both sides the same pointer type; they must be the very same button
            // object.
            EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(c.shown));
            // The key goes to the box and not to a button, so the answer depends on which button
            // is the default.
            QTest::keyClick(&box, Qt::Key_Return);
        });
        EXPECT_EQ(platform::MsgBox("Sure?", Buttons::YesNo, std::nullopt, c.defaultButton),
                  c.defaultButton);
    }
}

// Boxes stand over the main window wherever the user moved it, with its icon.
TEST(QtDialogs, BoxesStandCentredOverTheMainWindowWithItsIcon) {
    platform::Window main(platform::WindowStyle::Main, 442, 413, "Crumbsweep");
    main.SetIcon(":/images/crumbsweep.png");
    main.Show();
    main.Move(40, 30);
    // The move has to be handled before the geometry is read below, or the centre could be that of
    // the window's earlier place.
    QApplication::processEvents();
    QWidget* mainWidget = main.ChildArea().As<QWidget>();
    // The frame counts as part of the window here, and QRectF keeps half pixels that the centre of
    // a QRect would round away.
    const QPointF mainCentre = QRectF(mainWidget->frameGeometry()).center();

    auto expectOverMain = [&](QDialog& box) {
        EXPECT_EQ(box.parentWidget(), mainWidget);
        // Equal cache keys mean that both icons have the same contents, which is stricter than
        // both merely having an icon.
        EXPECT_EQ(box.windowIcon().cacheKey(), mainWidget->windowIcon().cacheKey());
        const QPointF centre = QRectF(box.frameGeometry()).center();
        // One pixel of play is needed because sizes may differ by an odd number: a box 201 wide
        // over a window 442 wide would start at 120.5.
        EXPECT_NEAR(centre.x(), mainCentre.x(), 1);
        EXPECT_NEAR(centre.y(), mainCentre.y(), 1);
    };
    // Once it has settled: a box takes its final size while it is shown.
    auto whenSettled = [](std::function<void()> check) {
        // The second timer is set only when the first fires, so the check waits for a later turn
        // of the box's event loop.
        QTimer::singleShot(0, [check] { QTimer::singleShot(0, check); });
    };
    WhenOpen<QMessageBox>([&](QMessageBox& box) {
        // The check runs after this function has returned, so it keeps its own pointer to the box.
        // What it captures by reference lives in the test body, which is still waiting inside
        // MsgBox.
        whenSettled([&, boxPointer = &box] {
            expectOverMain(*boxPointer);
            EXPECT_EQ(boxPointer->icon(), QMessageBox::NoIcon) << "the body keeps no icon";
            // The box is closed only here, after the checks; closing it earlier would leave
            // nothing settled to measure.
            boxPointer->accept();
        });
    });
    platform::MsgBox("Cookies have been 'cut'.", Buttons::Ok, std::string("Crumbsweep"));
    WhenOpen<QInputDialog>([&](QInputDialog& box) {
        whenSettled([&, boxPointer = &box] {
            expectOverMain(*boxPointer);
            boxPointer->reject();
        });
    });
    platform::InputBox("Minutes between cuts:", "Scheduled Cutting", "30");
}

// Started minimised: a window manager may map the window in its normal state
// first; a box shown before the window is minimised again must not be owned
// by it (the window manager would bring the window back up with the box).
TEST(QtDialogs, ABoxWhileStartedMinimisedStandsAloneAndTheWindowStaysMinimised) {
    platform::Window main(platform::WindowStyle::Main, 442, 413, "Crumbsweep");
    QWidget* mainWidget = main.ChildArea().As<QWidget>();
    for (const bool mappedNormalFirst : {false, true}) {
        SCOPED_TRACE(mappedNormalFirst ? "mapped in its normal state first" : "mapped minimised");
        main.ShowMinimised();
        QApplication::processEvents();
        if (mappedNormalFirst) {
            // The state is set on the Qt widget itself and not through the platform's Window, so
            // the window is in its normal state when the box opens.
            mainWidget->setWindowState(Qt::WindowNoState);  // as the window manager does
        }
        WhenOpen<QMessageBox>([](QMessageBox& box) {
            EXPECT_EQ(box.parentWidget(), nullptr);
            box.accept();
        });
        platform::MsgBox("Cookies have been 'cut'.", Buttons::Ok, std::string("Crumbsweep"));
        QApplication::processEvents();
        // This holds for both passes: in the second one the window was normal when the box opened
        // and must be minimised again by now.
        EXPECT_TRUE(main.Minimised());
        // The same window serves both passes, so it is hidden to let the next ShowMinimised start
        // from a hidden window.
        main.Hide();
    }
}

TEST(QtDialogs, TheInputBoxGivesTheTypedTextOrNothingWhenCancelled) {
    WhenOpen<QInputDialog>([](QInputDialog& box) {
        EXPECT_EQ(box.windowTitle(), "Scheduled Cutting");
        EXPECT_EQ(box.labelText(), "Minutes between cuts:");
        EXPECT_EQ(box.textValue(), "30");
        // The ü typed here has to come back as the UTF-8 bytes C3 BC.
        box.setTextValue(QString::fromUtf8("15 Minuten für"));
        box.accept();
    });
    EXPECT_EQ(platform::InputBox("Minutes between cuts:", "Scheduled Cutting", "30"),
              "15 Minuten f\xC3\xBCr");

    WhenOpen<QInputDialog>([](QInputDialog& box) {
        box.setTextValue("typed, then cancelled");
        box.reject();
    });
    // Cancelling gives the empty string: neither the typed text nor the initial "30" comes back.
    EXPECT_EQ(platform::InputBox("Minutes between cuts:", "Scheduled Cutting", "30"), "");
}

}  // namespace
