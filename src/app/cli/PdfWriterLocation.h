#pragma once

#include <QString>

// The PDF writer module's file: beside the program in a build folder,
// else in the library folder relative to the installed program.
QString pdfWriterModulePath();
