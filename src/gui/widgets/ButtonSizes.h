#pragma once
#include <initializer_list>

class QPushButton;

namespace orvex {

// Gives a row of buttons (OK and Cancel) one height and one width, the largest they ask for: a
// Japanese caption drawn in the fallback font asks for more height than "OK", and the row would
// otherwise stand unevenly.
void matchButtonSizes(std::initializer_list<QPushButton*> buttons);

} // namespace orvex
