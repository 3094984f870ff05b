#pragma once
#include <QString>

namespace testenv {
// Folder of the running test's sources (fixtures committed beside the test).
QString sourceDir();
// A folder for artefacts a test keeps (screenshots), created on demand.
QString artefactDir();
}
