// The lab notebook of the page: the notebook's session held in the laboratory's module, the
// bench's readings written into it once the student first opened it, and its file's text for the
// browser's storage. The page keeps no notebook of its own: it asks this one and draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "lab/recording.h"
#include "notebook/session.h"

namespace labweb {

class NotebookDesk final : public lab::ReadingSink {
public:
    [[nodiscard]] std::int64_t now() const override;
    void automaticReading(const lab::notebook::Row& row) override;

    [[nodiscard]] const lab::notebook::NotebookSession& session() const { return m_session; }

    // The notebook as its file's text gave it, replacing the one held; the reason in one line
    // when the text is not a notebook (the one held then stays).
    [[nodiscard]] std::string load(std::string_view fileText, bool readOnly);
    // Whether the notebook changed since the page last asked.
    [[nodiscard]] bool takeChanged();

    void recordByHand(const lab::notebook::Row& row);
    void setAutoRecord(bool on);
    void startRun();
    void removeRows(std::size_t run, std::span<const std::size_t> rows);
    // "清空…", once the student confirmed: every run.
    void clear();

private:
    void edited(bool changedNotebook);

    lab::notebook::NotebookSession m_session;
    bool m_changed = false;
};

}  // namespace labweb
