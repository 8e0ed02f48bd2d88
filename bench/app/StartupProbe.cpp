// Starts as the program does, shows the main window over the data folder given
// as the argument and writes when it was shown and painted (ShownClock.h);
// exits 0 when the cities of the saved region were loaded. Settings are not
// written (the window never closes).
#include <QComboBox>

#include "app/Untmain.h"
#include "bench/app/ShownClock.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    if (argc != 2) return 2;
    platform::Application application(argc, argv);
    platform::SetApplicationTitle(ProgramTitle);
    TFrmMain window(nullptr, QString::fromLocal8Bit(argv[1]));
    // The event loop ends with exit(), not quit(): quit() would close the
    // window, which saves the settings.
    ShownClock shown([&window] { return window.CboCity->count() > 0 ? 0 : 1; });
    window.show();
    return application.exec();
}
