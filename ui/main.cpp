#include "Application.h"
#include "Unit1.h"

int main(int argc, char* argv[]) {
    kestrova::ReloadRegionalFormats();
    kestrova::TApplication app(argc, argv);
    kestrova::TForm1 Form1;
    Form1.show();
    return app.exec();
}
