// The layout follows the user's font: at every desktop font from 8 to 16
// points the windows grow with it and every caption fits its control, without
// the last-resort shrinking of a caption's font. A picture of the main window
// at 12 points is kept beside the test program for a person to look at
// (layout-at-12pt.png).
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <string>
#include <utility>

#include "app/app_texts.h"
#include "cutting/keep_form.h"
#include "discovery/discovery_texts.h"
#include "platform/events.h"
#include "platform/qt/caption_label.h"
#include "platform/qt/layout_scale.h"
#include "platform/qt/top_level_window.h"
#include "platform/qt/widget_handle.h"
#include "support/main_form_fixture.h"
#include "support/test_language.h"
#include "support/user_font.h"

namespace {

using testing_support::MainFormTest;

QWidget& TopOf(platform::Window& window) {
    return *window.ChildArea().As<QWidget>();
}

// The pixel size of the design font at the scale of a user's font.
int ExpectedFontPixels(double points) {
    QFont font("Sans Serif");
    font.setPointSizeF(points);
    const double scale = std::max(1.0, QFontInfo(font).pixelSize() / 11.0);
    return static_cast<int>(std::lround(11 * scale));
}

void ExpectCaptionsFit(QWidget& window, int fontPixels, const std::string& where) {
    for (auto* label : window.findChildren<platform::qt::CaptionLabel*>()) {
        const QRect box = label->contentsRect();
        const QRect needed = label->fontMetrics().boundingRect(
            QRect(0, 0, box.width(), 1 << 20), int(label->alignment()) | Qt::TextWordWrap,
            label->text());
        EXPECT_TRUE(needed.width() <= box.width() && needed.height() <= box.height())
            << where << ": \"" << label->text().toStdString() << "\" needs " << needed.width()
            << "x" << needed.height() << " in " << box.width() << "x" << box.height();
        EXPECT_EQ(QFontInfo(label->font()).pixelSize(), fontPixels)
            << where << ": \"" << label->text().toStdString() << "\" was shrunk";
    }
    for (auto* button : window.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        const QRect contents =
            button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        const int needed = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        EXPECT_LE(needed, contents.width()) << where << ": " << button->text().toStdString();
        EXPECT_EQ(QFontInfo(button->font()).pixelSize(), fontPixels)
            << where << ": \"" << button->text().toStdString() << "\" was shrunk";
    }
    if (auto* bar = window.findChild<QMenuBar*>()) {
        for (QAction* menu : bar->actions()) {
            EXPECT_LE(bar->actionGeometry(menu).right(), window.width())
                << where << ": menu " << menu->text().toStdString();
        }
    }
}

// Each item of the menu (hidden ones too) has a letter for Alt that no other
// item of the same menu has; so has each item of its submenus, in its own.
void ExpectMnemonicsUnique(const QList<QAction*>& items, const std::string& where) {
    std::map<QKeySequence, QString> taken;
    for (QAction* item : items) {
        if (item->isSeparator()) {
            continue;
        }
        const QKeySequence letter = QKeySequence::mnemonic(item->text());
        EXPECT_FALSE(letter.isEmpty()) << where << ": \"" << item->text().toStdString() << "\"";
        if (!letter.isEmpty()) {
            const auto [other, added] = taken.emplace(letter, item->text());
            EXPECT_TRUE(added) << where << ": \"" << item->text().toStdString() << "\" and \""
                               << other->second.toStdString() << "\" share a letter";
        }
        if (item->menu() != nullptr) {
            ExpectMnemonicsUnique(item->menu()->actions(), item->text().toStdString());
        }
    }
}

class LayoutScaleTest : public MainFormTest {
  protected:
    LayoutScaleTest() {
        // Everything a caption may be seen in: the search panel and the banner.
        for (platform::Control* control : std::initializer_list<platform::Control*>{
                 &form->WelcomeFrame, &form->Label1, &form->FindDrive, &form->OKButton,
                 &form->CancelButton, &form->NewUserLabel}) {
            control->SetVisible(true);
        }
    }
    ~LayoutScaleTest() override { testing_support::SetUserFontPixels(11); }
};

TEST_F(LayoutScaleTest, EveryCaptionFitsAtEveryDesktopFontAndTheWindowsGrowWithIt) {
    PctComplete& dialog = PctComplete::Instance();
    dialog.ProgressLabel.SetCaption(platform::Shown(discovery_texts::kPercent, {"100"}));
    form->CookieNumberLabel.SetCaption(platform::Shown(app_texts::kCookiesFound));
    KeepForm keep;  // "Sites to Keep", laid out without being shown
    // Each window, and its width at the design font.
    const std::pair<platform::Window*, int> windows[] = {
        {&form->Form, 442}, {&dialog.Form, 203}, {&keep.Form, 289}};
    for (const double points : {8.0, 9.0, 10.0, 11.0, 12.0, 13.0, 14.0, 16.0}) {
        const std::string where = std::to_string(int(points)) + " pt";
        testing_support::SetUserFontPoints(points);  // as a platform theme sets it
        platform::DoEvents();
        const int fontPixels = ExpectedFontPixels(points);
        EXPECT_EQ(QApplication::font().pixelSize(), fontPixels) << where;
        const double scale = platform::qt::LayoutScale();
        for (const auto& [window, designWidth] : windows) {
            auto& top = static_cast<QMainWindow&>(TopOf(*window));
            ExpectCaptionsFit(top, fontPixels, where);
            EXPECT_NEAR(top.width(), designWidth * scale, 1) << where << ", " << window->Caption();
        }
        // The search panel's second button, once a drive has been searched.
        form->CancelButton.SetCaption(platform::Shown(discovery_texts::kDone));
        ExpectCaptionsFit(TopOf(form->Form), fontPixels, where);
        form->CancelButton.SetCaption(platform::Shown(discovery_texts::kCancel));
        // A window made at this font is laid out as one that followed it.
        CookieMainForm fresh;
        fresh.Form.OuterWidth();  // its starting size, with the menu bar
        // A menu bar that followed the font may measure itself a few pixels
        // apart from a new one.
        EXPECT_EQ(TopOf(fresh.Form).width(), TopOf(form->Form).width()) << where;
        EXPECT_NEAR(TopOf(fresh.Form).height(), TopOf(form->Form).height(), 4) << where;
        EXPECT_EQ(fresh.Label2.Widget().As<QWidget>()->geometry(),
                  form->Label2.Widget().As<QWidget>()->geometry())
            << where;
        if (points == 12.0) {
            form->Form.Show();
            platform::DoEvents();
            // Beside the test program: the test itself runs in a temporary folder.
            const QString picture =
                QCoreApplication::applicationDirPath() + "/layout-at-12pt" +
                (qEnvironmentVariableIsSet("QT_SCALE_FACTOR") ? "-scaled" : "") +
                QString::fromStdString(testing_support::TestLanguage().empty()
                                           ? ""
                                           : "-" + testing_support::TestLanguage()) +
                ".png";
            EXPECT_TRUE(TopOf(form->Form).grab().save(picture));
            std::cout << "The main window at 12 pt: " << picture.toStdString() << '\n';
        }
    }
}

TEST_F(LayoutScaleTest, EachMenuItemHasALetterOfItsOwnWithinItsMenu) {
    auto* bar = TopOf(form->Form).findChild<QMenuBar*>();
    ASSERT_NE(bar, nullptr);
    ExpectMnemonicsUnique(bar->actions(), "the menu bar");
}

TEST_F(LayoutScaleTest, AFontSmallerThanTheDesignsKeepsTheDesignsSizes) {
    testing_support::SetUserFontPixels(9);
    platform::DoEvents();
    EXPECT_EQ(platform::qt::LayoutScale(), 1.0);
    EXPECT_EQ(QApplication::font().pixelSize(), 11);
    EXPECT_EQ(form->Label2.Widget().As<QWidget>()->geometry(), QRect(8, 88, 177, 17));
}

}  // namespace
