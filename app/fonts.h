#pragma once
#include <QString>

// Registers one font file with the application's font database and returns
// its family. When a file yields no family, the family of the last file that
// did is returned (empty before the first success).
QString loadFontFromFile(QString path);

// Registers the three Roboto faces from the resources and creates the three
// font objects (11 pt, style hint System, PreferDefault). The families are
// what the forms and style sheets use; no font is applied application-wide.
void loadApplicationFonts();
