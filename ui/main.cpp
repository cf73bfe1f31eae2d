#include <optional>

#include "Application.h"
#include "DisplayOpening.h"
#include "SystemServices.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    kestrova::ReloadRegionalFormats();
    std::optional<kestrova::TApplication> app;
    {
        const kestrova::TDisplayOpening opening;  // no display: one line and status 1
        app.emplace(argc, argv);
    }
    kestrova::TForm1 Form1;
    Form1.show();
    return app->exec();
}
