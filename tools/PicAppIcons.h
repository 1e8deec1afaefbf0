#pragma once

#include <QString>

namespace picgen {

// Writes the desktop icons of both programs as PNG files below dir, one
// folder per size as the icon theme lays them out:
//   <dir>/<N>x<N>/tvlab-rasterbench.png and tvlab-chromabench.png
// Returns the number of files that could not be written.
int writeAppIcons(const QString &dir);

} // namespace picgen
