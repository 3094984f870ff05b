#pragma once
#include <QString>

// Where the sibling scanning program is installed.
QString siblingProgramPath();
