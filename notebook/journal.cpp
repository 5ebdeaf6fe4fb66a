/*
 * Writes and reads journals: a header naming the notebook file by its FNV-1a hash, or marking a
 * waiting program's journal, followed by row lines in the notebook file's own format. A journal is
 * read only when its header exactly matches the one expected, and readRows stops at the first
 * unterminated or unreadable line. foldJournal replays the rows through Notebook::record, so
 * automatic measurements replace earlier ones just as when they were first taken.
 */
#include "notebook/journal.h"

#include <optional>

#include "notebook/file_format.h"

namespace lab::notebook {
namespace {

constexpr std::string_view kJournalMagic = "photoelectric-lab-journal";
constexpr std::string_view kWaitingMagic = "photoelectric-lab-waiting";
constexpr int kJournalFormatVersion = 1;
constexpr char kSeparator = '\t';
constexpr char kLineEnd = '\n';
constexpr std::uint64_t kFnvOffset = 14695981039346656037ULL;
constexpr std::uint64_t kFnvPrime = 1099511628211ULL;
constexpr int kMarkDigits = 16;
constexpr int kBitsPerDigit = 4;
constexpr std::uint64_t kDigitMask = 0xF;
constexpr std::string_view kHexDigits = "0123456789abcdef";

std::string markText(std::uint64_t mark) {
    // Fills from the last digit, four bits at a time, and keeps leading zeros: mark 0xab gives
    // fourteen zeros, then "ab".
    std::string text(kMarkDigits, '0');
    for (int i = kMarkDigits - 1; i >= 0; --i) {
        text[static_cast<std::size_t>(i)] = kHexDigits[mark & kDigitMask];
        mark >>= kBitsPerDigit;
    }
    return text;
}

// The readings of the lines from `begin` on, up to the first that does not read.
JournalReadings readRows(std::string_view journalBytes, std::size_t begin) {
    JournalReadings readings;
    while (begin < journalBytes.size()) {
        const std::size_t end = journalBytes.find(kLineEnd, begin);
        // A line without its line feed was being written when the program stopped.
        const std::optional<Row> row =
            end == std::string_view::npos ? std::nullopt
                                          : readRowLine(journalBytes.substr(begin, end - begin));
        if (!row) {
            // Everything from the bad line to the end is counted as ignored, including any
            // readable lines after it.
            readings.ignoredBytes = journalBytes.size() - begin;
            break;
        }
        readings.rows.push_back(*row);
        begin = end + 1;
    }
    return readings;
}

}  // namespace

std::uint64_t notebookMark(std::string_view notebookBytes) {
    std::uint64_t hash = kFnvOffset;
    for (const char c : notebookBytes) {
        // Each byte is widened as unsigned char so that bytes above 0x7F are not sign-extended;
        // empty input leaves the starting value.
        hash ^= static_cast<unsigned char>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

std::string journalHeader(std::uint64_t mark) {
    return std::string(kJournalMagic) + kSeparator + std::to_string(kJournalFormatVersion) +
           kSeparator + markText(mark) + kLineEnd;
}

std::string journalLine(const Row& row) { return rowLine(row); }

std::string waitingJournalHeader() {
    return std::string(kWaitingMagic) + kSeparator + std::to_string(kJournalFormatVersion) +
           kLineEnd;
}

std::vector<Row> readWaitingJournal(std::string_view journalBytes) {
    const std::string header = waitingJournalHeader();
    if (!journalBytes.starts_with(header)) {
        return {};
    }
    return readRows(journalBytes, header.size()).rows;
}

JournalReadings readJournal(std::string_view journalBytes, std::uint64_t mark) {
    const std::string header = journalHeader(mark);
    // The header is compared byte for byte, version and line feed included; on a mismatch,
    // followsNotebook stays false and rows stays empty.
    if (!journalBytes.starts_with(header)) {
        return {};
    }
    JournalReadings readings = readRows(journalBytes, header.size());
    readings.followsNotebook = true;
    return readings;
}

std::size_t foldJournal(Notebook& notebook, const std::vector<Row>& rows) {
    std::size_t taken = 0;
    for (const Row& row : rows) {
        // record refuses invalid rows, and those are not counted; a row that replaced an earlier
        // one still counts as taken.
        if (notebook.record(row)) {
            ++taken;
        }
    }
    return taken;
}

}  // namespace lab::notebook
