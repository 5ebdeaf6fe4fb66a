// What assistive technology needs of a window of the laboratory beyond its widget: which of the
// laboratory's windows it shows, the laboratory, the field that shows a readout, and what follows
// when a part was acted on. A window that offers this is given its parts (installAccessibleParts).
#pragma once

#include "lab/laboratory.h"

class QLineEdit;

class AccessibleWindow {
public:
    [[nodiscard]] virtual lab::WindowId windowId() const = 0;
    [[nodiscard]] virtual lab::Laboratory& laboratory() const = 0;
    // The field that shows a readout element; null for any other element.
    [[nodiscard]] virtual QLineEdit* readoutField(int element) const = 0;
    // Assistive technology acted on a part: the focus may have gone into what it opened.
    virtual void partActed() = 0;

protected:
    AccessibleWindow() = default;
    ~AccessibleWindow() = default;
    AccessibleWindow(const AccessibleWindow&) = default;
    AccessibleWindow& operator=(const AccessibleWindow&) = default;
};
