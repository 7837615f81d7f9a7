/*
 * Creates the Qt application and the OrvexApp, then runs the event loop. It exits with 1 when
 * start fails.
 */
#include "gui/app/OrvexApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    orvex::OrvexApp orvex;
    if (!orvex.start())
        return 1;
    return application.exec();
}
