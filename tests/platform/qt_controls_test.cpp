// The control wrappers: the model holds the truth and the widget shows it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <optional>
#include <vector>

#include "platform/controls.h"
#include "platform/drives.h"
#include "platform/events.h"
#include "platform/failure.h"
#include "platform/qt/widget_handle.h"
#include "platform/window.h"
#include "support/temp_drive.h"

namespace {

using platform::Rect;

template <class T>
T* WidgetOf(const platform::Control& control) {
    // T has to be named by the caller, as it depends on the wrapper: a Label holds a QLabel, a
    // ListBox a QListWidget, and a PictureBox a QLabel as well.
    return control.Widget().As<T>();
}

// Qt keeps the queried interface in its own cache, so it is not deleted here.
QString AccessibleNameOf(QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
}

// Delivers the key press straight to the widget before returning, without needing focus or a
// window system, which is also why the event can live on the stack. Text widgets insert the
// event's text and not the key code, so a letter has to be passed in both forms.
void Type(QWidget* widget, Qt::Key key, const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &press);
}

class QtControls : public ::testing::Test {
  protected:
    // Declared in the fixture so that it outlives the controls each test places on it.
    platform::Window window{platform::WindowStyle::Main, 442, 413, "Controls"};
};

TEST_F(QtControls, CaptionsReachTheWidgetAsTextAndAreWhatAssistiveTechnologyReads) {
    struct Case {
        std::string caption;
        QString shown;
    };
    // The literal for "Grüße" is split before its "e" because a hex escape takes in every hex
    // digit that follows, and "\x9Fe" would be read as one number. In the third case 0xE9 is
    // followed by a space, which no UTF-8 sequence allows, so its bytes are shown as Latin-1.
    const std::vector<Case> cases = {
        {"Search Selected Drive", "Search Selected Drive"},
        {"Gr\xC3\xBC\xC3\x9F"
         "e",
         QString::fromUtf8("Grüße")},                                       // valid UTF-8
        {"caf\xE9 d\xE9j\xE0", QString::fromLatin1("caf\xE9 d\xE9j\xE0")},  // not UTF-8: bytes
        {"<b>not markup</b>", "<b>not markup</b>"},
    };
    platform::Label label(window, Rect{8, 8, 200, 17}, "");
    platform::CommandButton button(window, Rect{8, 40, 129, 25}, "");
    for (const Case& c : cases) {
        label.SetCaption(c.caption);
        button.SetCaption(c.caption);
        // The caption comes back byte for byte, even where the widget had to be given converted
        // text.
        EXPECT_EQ(label.Caption(), c.caption);
        EXPECT_EQ(WidgetOf<QLabel>(label)->text(), c.shown);
        // On screen the button also shows its Alt+letter.
        EXPECT_EQ(WidgetOf<QPushButton>(button)->text().remove(u'&'), c.shown);
        EXPECT_EQ(AccessibleNameOf(WidgetOf<QLabel>(label)), c.shown);
        // The "&" that marks the Alt+letter belongs to the screen; the accessible name must not
        // contain it.
        EXPECT_EQ(AccessibleNameOf(WidgetOf<QPushButton>(button)), c.shown);
    }
    // With Qt's default of guessing the format, "<b>" would be taken as markup and vanish from the
    // screen.
    EXPECT_EQ(WidgetOf<QLabel>(label)->textFormat(), Qt::PlainText);
}

TEST_F(QtControls, EveryCaptionFitsTheFixedPlaceItIsGiven) {
    struct Case {
        Rect place;
        std::string caption;
    };
    const std::vector<Case> labels = {
        {Rect{8, 88, 177, 17}, "Notes found on where you've been:"},
        {Rect{8, 200, 129, 17}, "Some Cookie Information:"},
        {Rect{320, 0, 97, 17}, "Dunmoral Software"},
        {Rect{8, 16, 137, 17}, "Start the search here"},
        {Rect{8, 40, 217, 37},
         "Please search each drive that may contain cookies.  These can be any fixed drive(s)."},
        {Rect{60, 8, 150, 17}, "A caption far too long for the little place it was given"},
    };
    for (const Case& c : labels) {
        platform::Label label(window, c.place, c.caption);
        QLabel* widget = WidgetOf<QLabel>(label);
        // The width is fixed to the place and the height is left at a generous 1000, so the text
        // wraps as it would on screen and the result tells how tall it becomes.
        const QRect needed = widget->fontMetrics().boundingRect(QRect(0, 0, c.place.width, 1000),
                                                                Qt::TextWordWrap, widget->text());
        // A caption passes if it fits or if its font is already down to 8 pixels, so one that is
        // too long for its place does not fail the test.
        const bool smallest = widget->font().pixelSize() == 8;
        EXPECT_TRUE(smallest ||
                    (needed.width() <= c.place.width && needed.height() <= c.place.height))
            << c.caption;
    }
    const std::vector<Case> buttons = {{Rect{232, 48, 129, 25}, "Search Selected Drive"},
                                       {Rect{368, 48, 49, 25}, "Cancel"},
                                       {Rect{368, 48, 49, 25}, "Done"}};
    // Buttons get no such allowance: the text must fit on one line, within 123 of 129 pixels or 43
    // of 49. An "&" in the text is measured too, which errs on the wide side.
    for (const Case& c : buttons) {
        platform::CommandButton button(window, c.place, c.caption);
        QPushButton* widget = WidgetOf<QPushButton>(button);
        // The style's frame and margins leave at least 6 pixels of the width to the text.
        EXPECT_LE(widget->fontMetrics().horizontalAdvance(widget->text()), c.place.width - 6)
            << c.caption;
    }
}

TEST_F(QtControls, OnlyATransparentLabelShowsThePictureBehindIt) {
    platform::PictureBox banner(window, Rect{8, 0, 425, 81});
    banner.SetPicture(":/images/banner.png");
    // The picture has to fill the box exactly, with no scaling left to be done.
    EXPECT_EQ(WidgetOf<QLabel>(banner)->pixmap().size(), QSize(425, 81));
    platform::Label maker(banner, Rect{320, 0, 97, 17}, "Dunmoral Software",
                          platform::Alignment::Right);
    // A label paints its own background until told otherwise, which would cover the picture.
    EXPECT_TRUE(WidgetOf<QLabel>(maker)->autoFillBackground());
    maker.SetTransparent(true);
    EXPECT_FALSE(WidgetOf<QLabel>(maker)->autoFillBackground());
    // The label is a child of the banner's widget, so its place counts from the banner's corner
    // and, left unfilled, it lets the banner show through.
    EXPECT_EQ(WidgetOf<QLabel>(maker)->parentWidget(), WidgetOf<QLabel>(banner));
    // The mask drops the vertical flags, so just the horizontal alignment is compared.
    EXPECT_EQ(WidgetOf<QLabel>(maker)->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
}

TEST_F(QtControls, TextOnAPictureStaysDarkInADarkColourScheme) {
    platform::PictureBox banner(window, Rect{8, 0, 425, 81});
    banner.SetPicture(":/images/banner.png");
    platform::Label maker(banner, Rect{320, 0, 97, 17}, "Dunmoral Software",
                          platform::Alignment::Right);
    maker.SetTransparent(true);
    platform::Label title(window, Rect{8, 88, 177, 17}, "Notes found on where you've been:");

    // The palette belongs to the whole application. It is kept here and put back at the end, or
    // later tests would run in the dark scheme.
    const QPalette before = QApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::WindowText, QColor(230, 230, 230));
    dark.setColor(QPalette::Window, QColor(40, 40, 40));
    QApplication::setPalette(dark);  // the user switches to a dark scheme
    // Lets pending events run, so that the label made earlier has met the new palette before its
    // colours are read.
    platform::DoEvents();
    // This label is made after the switch and never set transparent. It has to be dark as well, so
    // lying on a picture is what decides, not transparency or the time of creation.
    platform::Label later(banner, Rect{8, 60, 97, 17}, "made in the dark");

    for (const platform::Label* label : {&maker, &later}) {
        const QPalette shown = WidgetOf<QLabel>(*label)->palette();
        EXPECT_EQ(shown.color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
        // Qt keeps separate colours for active and inactive windows; setting one group alone would
        // let the text turn light when the window loses focus.
        EXPECT_EQ(shown.color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::black));
    }
    EXPECT_EQ(WidgetOf<QLabel>(title)->palette().color(QPalette::WindowText), QColor(230, 230, 230))
        << "elsewhere labels follow the scheme";
    QApplication::setPalette(before);
}

TEST_F(QtControls, AnAccessibleNameIsTheWidgetsOwn) {
    platform::ListBox list(window, Rect{8, 104, 425, 82});
    list.SetAccessibleName("Notes found on where you've been:");
    EXPECT_EQ(WidgetOf<QListWidget>(list)->accessibleName(), "Notes found on where you've been:");
    EXPECT_EQ(list.AccessibleName(), "Notes found on where you've been:");
}

TEST_F(QtControls, VisibleIsTheControlsOwnPropertyEvenInsideAHiddenFrame) {
    platform::Frame frame(window, Rect{8, 0, 425, 81}, false);
    platform::Label inside(frame, Rect{8, 16, 137, 17}, "Start the search here");
    std::vector<bool> heard;
    // The listener hears changes of the label's own property. Showing the window and the frame
    // below adds nothing to the list, which ends with just the label's own two changes.
    inside.AddVisibilityListener([&](bool visible) { heard.push_back(visible); });
    window.Show();
    platform::DoEvents();

    EXPECT_TRUE(inside.Visible());
    // In Qt isVisible() also depends on the parents, while isHidden() tells of the widget alone.
    // The wrapper's Visible() follows the second meaning.
    EXPECT_FALSE(WidgetOf<QWidget>(inside)->isVisible()) << "its frame is hidden";
    EXPECT_FALSE(WidgetOf<QWidget>(inside)->isHidden()) << "but it is not hidden itself";

    frame.SetVisible(true);
    EXPECT_TRUE(WidgetOf<QWidget>(inside)->isVisible());

    inside.SetVisible(false);
    inside.SetVisible(false);  // no change: no one is told
    inside.SetVisible(true);
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
    EXPECT_TRUE(WidgetOf<QWidget>(inside)->isVisible());
    window.Hide();
}

TEST_F(QtControls, AButtonRunsItsClickOnlyWhileEnabled) {
    platform::CommandButton button(window, Rect{368, 48, 49, 25}, "Cancel");
    int clicks = 0;
    button.OnClick = [&] { ++clicks; };
    QPushButton* widget = WidgetOf<QPushButton>(button);

    widget->click();  // the user's click on the widget
    // A click from the program and one on the widget run the same handler, once each, which makes
    // two.
    button.Click();
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(false);
    EXPECT_FALSE(widget->isEnabled());
    // Both ways are tried again while disabled, and the count must stay at 2.
    widget->click();
    button.Click();
    EXPECT_EQ(clicks, 2);

    button.SetEnabled(true);
    button.Click();
    EXPECT_EQ(clicks, 3);
}

TEST_F(QtControls, TextBoxShowsLinesAndTakesBackWhatTheUserTypes) {
    platform::TextBox box(window, Rect{8, 216, 425, 169});
    QPlainTextEdit* edit = WidgetOf<QPlainTextEdit>(box);
    EXPECT_EQ(edit->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_FALSE(edit->isReadOnly());

    // The literal holds CR LF line ends and the single byte 0xE9, which is not valid UTF-8. The
    // widget shows LF and the character instead, so the two forms differ and the model has to keep
    // its own.
    const std::string text = "One.\r\n\r\nTwo caf\xE9.";  // the program's bytes, not UTF-8
    box.SetText(text);
    EXPECT_EQ(box.Text(), text) << "text set by the program keeps its bytes";
    EXPECT_EQ(edit->toPlainText(), QString::fromLatin1("One.\n\nTwo caf\xE9."));

    // Keys act at the cursor, so it is moved to the end first; otherwise the new line and the "x"
    // could land elsewhere in the text.
    edit->moveCursor(QTextCursor::End);
    Type(edit, Qt::Key_Return, "\r");
    Type(edit, Qt::Key_X, "x");
    // Once the user has typed, the whole text is taken back from the widget. The untouched "é"
    // therefore changes from one byte to two, and line ends, the typed one included, return as CR
    // LF.
    EXPECT_EQ(box.Text(), "One.\r\n\r\nTwo caf\xC3\xA9.\r\nx") << "typed text comes back as UTF-8";
}

TEST_F(QtControls, ListBoxKeepsItemsInTheOrderAddedUpToItsLimit) {
    platform::ListBox list(window, Rect{8, 104, 425, 82});
    // A repeated item and an empty one are included: the list neither sorts, drops duplicates nor
    // skips empty text.
    const std::vector<std::string> items = {"zeta.example", "alpha.example", "zeta.example", ""};
    for (const std::string& item : items) {
        list.AddItem(item);
    }
    EXPECT_EQ(list.Items(), items);
    QListWidget* widget = WidgetOf<QListWidget>(list);
    ASSERT_EQ(widget->count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(widget->item(i)->text().toStdString(), items[static_cast<std::size_t>(i)]);
    }

    while (list.ListCount() < platform::ListBox::kMaxItems) {
        list.AddItem("x");
    }
    EXPECT_THROW(list.AddItem("one too many"), platform::Failure);
    // The refused item must leave no trace: model and widget both still hold exactly the limit.
    EXPECT_EQ(list.ListCount(), platform::ListBox::kMaxItems);
    EXPECT_EQ(widget->count(), static_cast<int>(platform::ListBox::kMaxItems));
}

TEST_F(QtControls, ListBoxSelectionIsWhatTheUserSeesSelected) {
    platform::ListBox list(window, Rect{8, 104, 425, 82});
    for (const char* item : {"a.example", "b.example", "c.example"}) {
        list.AddItem(item);
    }
    QListWidget* widget = WidgetOf<QListWidget>(list);
    // Qt keeps the current row apart from the selection, and NoUpdate moves the first without the
    // second. The model must report what is selected, not where the focus stands.
    widget->setCurrentRow(0, QItemSelectionModel::NoUpdate);  // focus stands on it, unselected
    EXPECT_EQ(list.SelectedIndex(), std::nullopt);

    widget->setCurrentRow(2);  // the user picks the third
    EXPECT_EQ(list.SelectedIndex(), std::optional<std::size_t>(2));

    // The selected item was the last, so the selection moves to the new last one: index 2 becomes
    // 1, in the model and in the widget.
    list.RemoveItem(2);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"a.example", "b.example"}));
    EXPECT_EQ(list.SelectedIndex(), std::optional<std::size_t>(1));
    EXPECT_TRUE(widget->item(1)->isSelected());
    list.SelectItem(0);
    list.RemoveItem(0);
    // Removing the first of two leaves one at index 0, so the same call again empties the list,
    // and then no index is selected.
    list.RemoveItem(0);
    EXPECT_EQ(list.SelectedIndex(), std::nullopt);
    EXPECT_EQ(widget->count(), 0);
}

TEST_F(QtControls, TextLineTakesWhatIsTypedAndReturnRaisesOnEnter) {
    platform::TextLine line(window, Rect{8, 8, 184, 23});
    int entered = 0;
    line.OnEnter = [&] { ++entered; };
    QLineEdit* edit = WidgetOf<QLineEdit>(line);
    Type(edit, Qt::Key_A, "a");
    // The text decides what is entered: the key says E, but the two UTF-8 bytes of "é" arrive in
    // the line.
    Type(edit, Qt::Key_E, "\xC3\xA9");
    EXPECT_EQ(line.Text(), "a\xC3\xA9");
    Type(edit, Qt::Key_Return, "\r");
    EXPECT_EQ(entered, 1);
    // The program's text replaces what was typed, in the widget and the model alike.
    line.SetText("set.example");
    EXPECT_EQ(edit->text().toStdString(), "set.example");
    EXPECT_EQ(line.Text(), "set.example");
}

class QtDriveList : public QtControls {
  protected:
    // The temporary drive exists before this body runs, so its drive c is already in the table and
    // d and e follow it.
    QtDriveList() {
        drive.AddDrive('d');
        drive.AddDrive('e', false);
    }
    testing_support::TempDrive drive;
};

TEST_F(QtDriveList, ShowsEveryDriveOfTheTable) {
    platform::DriveList list(window, Rect{232, 16, 185, 21});
    std::vector<std::string> expected;
    // The expected texts are built from the same table the list reads, so the test does not depend
    // on how a drive is worded.
    for (const platform::DriveEntry& entry : platform::Drives().Entries()) {
        expected.push_back(platform::Designation(entry));
    }
    ASSERT_EQ(expected.size(), 3u);
    EXPECT_EQ(list.Designations(), expected);
    QComboBox* combo = WidgetOf<QComboBox>(list);
    // Stops the test on a wrong count, since the lines below read the second entry.
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->itemText(1).toStdString(), expected[1]);
    EXPECT_EQ(list.SelectedIndex(), 0u);
    EXPECT_EQ(list.Drive(), expected[0]);
    EXPECT_EQ(combo->currentIndex(), 0);
}

TEST_F(QtDriveList, TheUsersPickReachesTheModelBeforeOnChangeRunsOnce) {
    platform::DriveList list(window, Rect{232, 16, 185, 21});
    std::vector<std::string> seenByHandler;
    // The handler reads the list itself, so what it records shows whether the model was already
    // updated when it ran.
    list.OnChange = [&] { seenByHandler.push_back(list.Drive()); };
    QComboBox* combo = WidgetOf<QComboBox>(list);

    Type(combo, Qt::Key_Down);  // the user moves to the next drive
    EXPECT_EQ(list.SelectedIndex(), 1u);
    EXPECT_EQ(seenByHandler, std::vector<std::string>{list.Designations()[1]});

    // Qt raises activated whenever the user picks an entry, even the current one, so the wrapper
    // has to compare before it runs OnChange.
    emit combo->activated(1);  // the same drive picked again: no change
    EXPECT_EQ(seenByHandler.size(), 1u);

    // A choice made by the program moves the widget too and runs OnChange once, bringing the count
    // from 1 to 2.
    list.SelectDrive(2);
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(seenByHandler.back(), list.Designations()[2]);
    EXPECT_EQ(seenByHandler.size(), 2u);
}

TEST_F(QtDriveList, RefreshKeepsTheSelectedLetterWhereItStillExists) {
    platform::DriveList list(window, Rect{232, 16, 185, 21});
    int changes = 0;
    list.OnChange = [&] { ++changes; };
    // This choice runs OnChange once; it is the single change expected at the end.
    list.SelectDrive(1);  // d:
    drive.AddDrive('b');  // the table now reads c, d, e, b
    list.Refresh();
    EXPECT_EQ(list.Designations().size(), 4u);
    // The selection is checked by letter because the rest of the designation may vary; the widget
    // must then show the same whole text.
    EXPECT_EQ(list.Drive().substr(0, 2), "d:");
    EXPECT_EQ(WidgetOf<QComboBox>(list)->currentText().toStdString(), list.Drive());
    EXPECT_EQ(changes, 1) << "a refresh is not the user's change";
}

TEST_F(QtDriveList, CarriesItsTitleForAssistiveTechnology) {
    platform::DriveList list(window, Rect{232, 16, 185, 21});
    list.SetAccessibleName("Drive to search");
    QComboBox* combo = WidgetOf<QComboBox>(list);
    EXPECT_EQ(combo->accessibleName(), "Drive to search");
    // Qt on Linux reads a drop-down list's current text as its name.
    EXPECT_EQ(combo->accessibleDescription(), "Drive to search");
}

}  // namespace
