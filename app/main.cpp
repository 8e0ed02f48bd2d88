// The program entry: the application object, the main window, the message loop.
#include <memory>

#include "app/Untmain.h"
#include "platform/Application.h"

int main(int argc, char** argv)
{
    platform::Application application(argc, argv);
    try {
        platform::SetApplicationTitle(ProgramTitle);
        const auto window = std::make_unique<TFrmMain>();
        FrmMain = window.get();
        FrmMain->show();
        application.exec();
        FrmMain = nullptr;
    } catch (...) {
        platform::ShowCurrentException();
    }
    return 0;
}
