// The program's start-up, one step after another in a fixed order.
#pragma once

#include <QString>

namespace startup {

// Who the program is to the desktop: the application id names the desktop entry, the X11
// window class, the Wayland application id and the user's data folder.
inline const QString kApplicationId = QStringLiteral("org.photoelectriclab.PhotoelectricLab");
inline const QString kOrganisationDomain = QStringLiteral("photoelectriclab.org");

// Gives the application object the program's identity. Right after the application object is
// made, before any window exists. The display name stays unset, since the toolkit would add it
// to every window title.
void setIdentity();

// The whole start-up, in this order:
//   1. before the application object: the character set, UTF-8 where the environment names none
//      (settleCharacterSet); --help and --version answered without a display; the windowing
//      platform chosen;
//   2. the application object, which takes the toolkit's own options; anything else on the
//      command line is refused with the usage and status 2, before any window opens;
//   3. the identity, then the toolkit's own texts in Chinese (installQtTranslation);
//   4. the laboratory and its windows: the bench is created, loaded, centred and shown, and the
//      timer started; with --notebook the lab notebook opens beside it;
//   5. the event loop, until the bench window is closed.
int run(int argc, char** argv);

}  // namespace startup
