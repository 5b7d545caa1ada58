#pragma once

#include <QString>

class TFormMain;

// Walks the shell's screens as a user would and saves a picture of each into a folder (for the README); returns
// the program's exit status. The window must be shown and on its first launch for the help pictures.
[[nodiscard]] int RunScreenshotTour(TFormMain& form, const QString& folder);
