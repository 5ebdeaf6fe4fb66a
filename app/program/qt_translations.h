// The toolkit's own texts in Chinese: the readouts' context menu (撤消, 复制, 粘贴 ...) and any
// standard dialog text, from Qt's Chinese translation, which the program carries.
#pragma once

#include <QString>

namespace startup {

inline const QString kQtTranslation = QStringLiteral(":/translations/qtbase_zh_CN.qm");

// Installs the translation in the application object, whatever the desktop's language: every
// text of the program is Chinese. A translation that cannot be loaded says so in one line and
// leaves the toolkit's English texts.
void installQtTranslation();

}  // namespace startup
