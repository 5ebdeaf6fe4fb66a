// A data folder of the test's own for as long as it lives: the lab notebook's file goes under it,
// never into the user's own folder.
#pragma once

#include <QByteArray>
#include <QTemporaryDir>
#include <QtGlobal>

class ScopedDataHome {
public:
    ScopedDataHome()
        : m_saved(qgetenv("XDG_DATA_HOME")), m_wasSet(qEnvironmentVariableIsSet("XDG_DATA_HOME")) {
        qputenv("XDG_DATA_HOME", m_home.path().toLocal8Bit());
    }
    ~ScopedDataHome() {
        if (m_wasSet) {
            qputenv("XDG_DATA_HOME", m_saved);
        } else {
            qunsetenv("XDG_DATA_HOME");
        }
    }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;

    [[nodiscard]] QString path() const { return m_home.path(); }

private:
    QTemporaryDir m_home;
    QByteArray m_saved;
    bool m_wasSet;
};
