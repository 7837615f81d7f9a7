#include "gui/widgets/ButtonSizes.h"

#include <QPushButton>

#include <algorithm>

namespace orvex {

void matchButtonSizes(std::initializer_list<QPushButton*> buttons) {
    int width = 0, height = 0;
    for (QPushButton* button : buttons) {
        button->ensurePolished(); // the size hint is final once the style has polished the button
        width = std::max(width, button->sizeHint().width());
        height = std::max(height, button->sizeHint().height());
    }
    for (QPushButton* button : buttons) {
        button->setMinimumWidth(width);
        button->setFixedHeight(height);
    }
}

} // namespace orvex
