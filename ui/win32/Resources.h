// Names and numbers shared by the resource script and the code. Read by windres too: plain
// preprocessor definitions only.
#pragma once

#define KESTROVA_FORM1_LAYOUT "FORM1"           /* RCDATA: Unit1.layout */
#define KESTROVA_MESSAGE_DIALOG "MESSAGEDIALOG" /* DIALOGEX of the message dialog */
#define KESTROVA_MESSAGE_TEXT 100               /* its word-wrapped text */
