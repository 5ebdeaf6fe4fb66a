// The lab notebook's window after a whole run of the experiment, for the picture sheet.
#pragma once

#include <QDir>

// Draws "12-notebook.png" into `out`; false when it could not. The notebook's file goes to a
// data folder of its own, thrown away afterwards.
bool drawNotebookSheet(const QDir& out);
