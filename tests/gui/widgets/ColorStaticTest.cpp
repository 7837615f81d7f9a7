// The static text whose colour its owner chooses.
#include "gui/widgets/ColorStatic.h"

#include <QApplication>

#include <gtest/gtest.h>

namespace orvex {
namespace {

TEST(Controls, ColorStaticIsBlackUntilItsOwnerChoosesAColour) {
    ColorStatic label(QStringLiteral("alert"));
    EXPECT_EQ(label.textColor(), QColor(Qt::black));
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::black));
    EXPECT_EQ(label.palette().color(QPalette::Window), QApplication::palette().color(QPalette::Button));
    EXPECT_TRUE(label.autoFillBackground());
    label.setTextColor(QColor(255, 0, 0));
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
    label.setPalette(QApplication::palette()); // a palette change keeps the chosen colour
    EXPECT_EQ(label.palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 0, 0));
}

} // namespace
} // namespace orvex
